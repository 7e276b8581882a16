/*
 * Builds the application's set of dialogs under a main form and checks which dialog sits at which
 * position, that the global pointers lead to the same objects, and that the set can be taken down
 * again. CreateForms fills both the list and the pointers, and FreeForms empties the one and nulls
 * the other. The main form is the Qt parent of the dialogs, so they may also go with it, and
 * FreeForms has to cope with being called afterwards. The last test needs no main form and follows
 * one dialog through its two directions.
 */
#include "mainwin/Forms.h"

#include "MainFormFixture.h"
#include "dialogs/About.h"
#include "dialogs/AddAxis.h"
#include "dialogs/InpBeam.h"
#include "dialogs/InpCol.h"
#include "dialogs/SubForm.h"
#include "mainwin/MakeBeam.h"
#include "report/PrintForm.h"
#include "report/Printing.h"
#include "results/ViewFrame.h"
#include "results/ZelExCls.h"

using kvtest::MainFormTest;

TEST_F(MainFormTest, FiftySevenFormsInTheirOrder) {
    auto& f = Start();
    kv6::CreateForms(&f);
    // The position in this list is the creation order. The caption "計算結果の表示" stands at indexes 33,
    // 40 and 43, so a caption alone does not identify a dialog; the pointer comparisons further
    // down settle that for index 43.
    const QStringList captions{"柱の入力",
                               "軸名称の変更",
                               "スパン長の変更",
                               "軸の削除",
                               "X方向軸名称の自動作成",
                               "節点の平行移動",
                               "階の追加",
                               "階の並べ替え",
                               "バージョン情報",
                               "床組の設定",
                               "等分割スパン数の設定",
                               "不等分割スパンの設定",
                               "スラブの入力",
                               "大梁の入力",
                               "小梁の入力",
                               "建築基準法による積載荷重",
                               "荷重名称の編集",
                               "節点荷重の入力",
                               "節点の回転移動",
                               "層せん断力係数の入力",
                               "表示設定",
                               "印刷プレビュー",
                               "軸組図の表示設定",
                               "定義済みリスト一覧",
                               "処理中",
                               "各階の標準床",
                               "標準床の室名の入力",
                               "節点の拘束条件",
                               "計算の制御",
                               "雑壁のデータ",
                               "各階情報の選択",
                               "壁の剛性考慮の個別指定",
                               "節点の編集",
                               "計算結果の表示",
                               "断面計算出力指定",
                               "節点の高さ方向への移動",
                               "多開口の入力",
                               "節点の同一化",
                               "壁配筋の定義",
                               "プレース部材断面",
                               "計算結果の表示",
                               "軸の追加",
                               "床に作用する風荷重",
                               "計算結果の表示",
                               "保有耐力計算の結果",
                               "支点の耐力の入力",
                               "各ステップの応力制御",
                               "各階の層せん断力と層間変形角の相関曲線",
                               "スラブ配筋の入力",
                               "露出柱脚の詳細",
                               "露出柱脚データベース",
                               "ツインタワーに関する指定",
                               "書庫ファイル内のデータ一覧",
                               "書庫に格納するファイル名の指定",
                               "印刷",
                               "柱の新規作成",
                               "大梁の作成"};
    const auto& forms = kv6::CreatedForms();
    // A wrong size must stop the test here, since the loop below indexes the list up to 56.
    ASSERT_EQ(forms.size(), 57u);
    for (int i = 0; i < 57; ++i) EXPECT_EQ(forms[i]->windowTitle(), captions[i]) << "form " << i + 1;
    EXPECT_EQ(forms[0], kv6::InpColDlg);
    EXPECT_EQ(forms[8], kv6::AboutDlg);
    EXPECT_EQ(forms[9], kv6::SubForm);
    EXPECT_EQ(forms[13], kv6::InpBeamDlg);
    EXPECT_EQ(forms[21], kv6::PrintForm);
    EXPECT_EQ(forms[41], kv6::AddAxisDlg);
    EXPECT_EQ(forms[43], kv6::ViewFrameDlg);
    EXPECT_EQ(forms[44], kv6::ZelExCls);
    EXPECT_EQ(forms[54], kv6::PrintingDlg);
    EXPECT_EQ(forms[56], kv6::MakeBeamDlg);
    // The parent decides who deletes the dialogs, which the next test relies on.
    for (QDialog* d : forms) EXPECT_EQ(d->parent(), &f);
    // The public fields the callers rely on are there.
    kv6::InpBeamDlg->Temp[44] = -2;
    kv6::InpColDlg->ChkSel[7]->setChecked(true);
    EXPECT_EQ(kv6::ViewFrameDlg->ViewFrameIndex.size(), 102u);
    kv6::FreeForms();
    // The pointers have to be null after the dialogs are gone, otherwise callers would reach
    // deleted objects.
    EXPECT_EQ(kv6::InpColDlg, nullptr);
    EXPECT_EQ(kv6::PrintForm, nullptr);
    EXPECT_TRUE(kv6::CreatedForms().empty());
}

TEST_F(MainFormTest, FormsGoWithTheirOwner) {
    Start();
    kv6::CreateForms(form.get());
    // Deleting the main form deletes its child dialogs, while the global pointers still hold the
    // old addresses until FreeForms clears them.
    form.reset();
    kv6::FreeForms(); // the owner deleted them; nothing is deleted twice
    EXPECT_EQ(kv6::MakeBeamDlg, nullptr);
}

TEST(AddAxisDlg, SetStatByDirection) {
    kv6::TAddAxisDlg dlg;
    dlg.xy = 0;
    // SetStat derives the caption and the direction entries from xy, so xy has to be set first.
    dlg.SetStat();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("垂直軸の追加"));
    ASSERT_EQ(dlg.CboDir->count(), 2);
    EXPECT_EQ(dlg.CboDir->itemText(0), QStringLiteral("右側"));
    EXPECT_EQ(dlg.CboDir->currentIndex(), 0);
    dlg.xy = 1;
    // The second call works on a combo box that is already filled. It must replace the entries: if
    // it appended them, index 1 would still hold the entry of the vertical case.
    dlg.SetStat();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("水平軸の追加"));
    EXPECT_EQ(dlg.CboDir->itemText(1), QStringLiteral("下側"));
}

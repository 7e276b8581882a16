#pragma once
// Form "露出柱脚データベース" (BaseProductDlg): the table of ready-made exposed
// column bases shared by all buildings, "BaseProduct.tbl" in the user's data
// folder.  Opened for editing the table (nStat 1) or for picking one product
// (nStat 0).  Created once at start-up and reused; every opening reloads the
// file.  The working of the table lives in the widget-free TBaseProductForm.
#include "model/Globals.h"
#include "model/IOResult.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kv {
class TBinaryFile;
}

namespace kv6 {

inline constexpr int kBaseRecordBytes = 251;
inline const QString kBaseProductFile = QStringLiteral("BaseProduct.tbl");

// One column-base entry in the 251-byte layout of the product table (and of
// the building data file): the comment as a zero-terminated 31-byte field,
// the 15 Data values, then for each point and value the short-term and the
// ultimate value in turn.
void WriteBaseRecord(kv::TBinaryFile& f, const BaseSection& b);
void ReadBaseRecord(kv::TBinaryFile& f, BaseSection& b);

// strProgDir + "BaseProduct.tbl".
QString BaseProductPath();

// Reads a product table.  A missing file, a count that is negative or larger
// than the records the file can hold, or a record cut short shows its
// message and gives false with out untouched.
bool ReadBaseProducts(const QString& path, std::vector<BaseSection>& out);
// Writes a product table through a temporary file that replaces path only
// when it is complete, so a failed write leaves the old table.
TIOResult WriteBaseProducts(const QString& path, std::span<const BaseSection> products);

// The widget-free state of the dialog.
class TBaseProductForm {
public:
    int32_t NumBaseProduct = 0;
    std::vector<BaseSection> BufBaseProduct; // NumBaseProduct + 1 entries
    int32_t nStat = 0;                       // 1 editing, 0 picking
    int32_t Modified = 0;
    BaseSection SelBaseProduct{};
    int Selected = -1; // the first selected row, -1 none

    // The entry dialog (product mode) on entry; true when it was confirmed.
    // fresh: a new product (the form starts empty).
    std::function<bool(BaseSection& entry, bool fresh)> EditEntry;
    // The reorder dialog over the comments; true with order[j] the old index
    // of the product to stand at j.
    std::function<bool(const QStringList& comments, std::vector<int>& order)> AskOrder;

    bool InitData();
    // One row per product: comment, Data[1..9], Data[10] / 10.
    std::vector<QStringList> Rows() const;
    bool LinksVisible() const { return nStat != 0; }

    // The handlers; each gives true when it changed the table.
    bool Add();
    bool Update();
    bool Delete();
    bool Sort();
    // "完了" and the double-click in pick mode: true when the dialog closes
    // with result 1.
    bool Ok();
    bool DblClick();
    bool SelectProduct();
};

class TBaseProductDlg : public QDialog {
public:
    explicit TBaseProductDlg(QWidget* parent = nullptr);
    bool InitData();
    void SetStat();
    void SetData();

    TBaseProductForm Form;
    int32_t& nStat = Form.nStat;
    int32_t& Modified = Form.Modified;
    BaseSection& SelBaseProduct = Form.SelBaseProduct;

    QTreeWidget* ListView1 = nullptr;
    QLabel* LabelAdd1 = nullptr;
    QLabel* LabelUpdate1 = nullptr;
    QLabel* LabelDelete1 = nullptr;
    QLabel* LabelSort1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void UpdateEditLinks();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Run(const std::function<bool()>& handler);
};

extern TBaseProductDlg* BaseProductDlg;

} // namespace kv6

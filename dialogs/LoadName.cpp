#include "dialogs/LoadName.h"

#include "dialogs/DefSlab.h"
#include "model/Globals.h"
#include "platform/IniFile.h"

#include <QDir>

namespace kv6 {

TLoadNameDlg* LoadNameDlg = nullptr;

QString ZelEditIniPath() {
    return QDir(strProgDir).filePath(QStringLiteral("ZelEdit.Ini"));
}

void FillLoadNameCombos(TDefSlabDlg& slab, const QStringList& names) {
    kv::FillLoadNameCombos(slab.CboDL, names, LoadNameDlg);
}

void TDefSlabDlg::SetLoadList() {
    const kv::TIniFile ini(ZelEditIniPath());
    FillLoadNameCombos(*this, ReadLoadNames(ini));
}

bool StoreLoadNames(TDefSlabDlg& slab, const QStringList& names) {
    return kv::StoreLoadNames(slab.CboDL, names, ZelEditIniPath());
}

void RunLoadNameDlg(TDefSlabDlg& slab) {
    kv::RunLoadNameDlg(slab, slab.CboDL, ZelEditIniPath(), LoadNameDlg);
}

} // namespace kv6

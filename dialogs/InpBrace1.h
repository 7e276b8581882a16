#pragma once
// Form "プレース部材断面" (InpBrace1Dlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TInpBrace1Dlg : public QDialog {
public:
    explicit TInpBrace1Dlg(QWidget* parent = nullptr);
};

extern TInpBrace1Dlg* InpBrace1Dlg;

} // namespace kv6

#pragma once
// "Known TLS certificates": the TLS server certificates the gateway trusts, pasted or typed
// whole into one cell each, with an enable box and a description, in TLS_Known_Cert.xml.

#include "editors/iot/core/UTLSCertRuleFormat.h"
#include "ruleedit/URuleEditorFrame.h"

namespace zfw {

class TFTLS_Server_Known_Cert final : public TRuleEditorFrame {
    Q_OBJECT
public:
    explicit TFTLS_Server_Known_Cert(const RuleEditorContext& context, QWidget* parent = nullptr);

    // Null until the first showing.
    TExtStringGrid* ESG = nullptr;

    const QStringList& Hint_List() const { return hintList(0); }

    // Lays the table out as the window is made: four columns and ten numbered rows of 60
    // pixels, the headers, widths and colours, and an unticked box in every row of column 1.
    // The texts stay. Each opening lays the table out again before it shows the file.
    void Init_Table();

protected:
    RuleFileFormat prepareOpening() override { return tlsKnownCertFormat(); }
    QString filePath() const override;
    void built() override;
    void opened() override;
};

}  // namespace zfw

#pragma once
// A modal dialog of the network and scan windows that opens centred on its screen, whoever
// its parent is.

#include "controls/FormParts.h"

namespace zfw {

class TCentredModalForm : public TModalForm {
    Q_OBJECT
public:
    using TModalForm::TModalForm;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace zfw

/*
 * Lays out a text box beside an OK button; the typed text reaches Text() only through cmdOK_Click,
 * so closing the dialog otherwise stores nothing.
 */
#include "ui/core/textbox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ui/core/appearance.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

frmTextBox::frmTextBox(QWidget* mainWindow) : QDialog(mainWindow) {
    setModal(true);
    txtText = new QLineEdit(this);
    txtText->setMinimumWidth(Px(3600));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    // Enter in the text box presses the default button.
    cmdOK->setDefault(true);
    auto* row = new QHBoxLayout(this);
    row->addWidget(txtText, 1);
    row->addWidget(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    SetAppearance(*this, 0);
    // Sized after the appearance is set and before centring, which depends on the final size.
    adjustSize();
    CentreOver(*this, mainWindow);
}

void frmTextBox::changeEvent(QEvent* event) {
    // The box has no label: screen readers name it after the caption.
    if (event->type() == QEvent::WindowTitleChange) txtText->setAccessibleName(windowTitle());
    QDialog::changeEvent(event);
}

void frmTextBox::cmdOK_Click() {
    strText_ = FromQt(txtText->text());
    accept();
}

}  // namespace corvadet::ui

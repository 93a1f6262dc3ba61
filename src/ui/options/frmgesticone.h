// The logo window: the user picks a black-and-white bitmap, sees it, gives the
// register's icon number for it (21 to 26) and sends it to every enabled
// register; or orders the registers to delete their logo icons. It keeps no
// table: nothing to load or save, and ShowConf shows nothing anew.
//
// The picture is converted into the register folder's Bitmap.bin before the
// question that confirms the send; the link then streams that file in bulk
// frames after the icon command. A file the converter cannot read as a 1-bit
// bitmap is refused with a message, and nothing is queued.
#pragma once

#include "ui/core/editorwindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvadet::ui {

class frmGestIcone : public EditorWindow {
public:
    frmGestIcone();

    void InitForm() override;

    // Checks the icon number (gnIconIndex); with bFile also takes the path
    // (gstrIconBmpFile) and converts the picture. False: nothing to send.
    [[nodiscard]] bool SetConf(bool bFile);

    void cmdFileIco_Click();
    void cmdSend_Click() override;
    void cmdDel_Click();
    void cmdConfForm_Click();

    QLineEdit* txtNumIco = nullptr;
    QLineEdit* txtFileIco = nullptr;
    QPushButton* cmdFileIco = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdConfForm = nullptr;
    QLabel* imgReceiptHead = nullptr;
    QLabel* lblBmpFormat = nullptr;
    QLabel* lblBmpFormat1 = nullptr;
    QLabel* lblBmpFormat2 = nullptr;

private:
    QWidget* BuildFrames();
    // The registers the send reaches, by folder number: "1,3,".
    static std::string EnabledRegisters();
};

// The size caption of the logo window for a model string; "" for a model
// without a size rule.
std::string frmGestIconeSizeCaption(const std::string& model);

}  // namespace corvadet::ui

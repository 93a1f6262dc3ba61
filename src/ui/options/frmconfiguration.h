// The memory partition window of a VEK register: the sixteen table sizes of
// the register folder's capability record, the sizes loaded from the register
// marked where they changed, and the save that makes the folder follow the
// register: every table whose size changed is made anew with default records
// in the new number, and the sizes are recorded in VEKCassa.txt.
#pragma once

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>

#include "core/vekcassaconfig.h"
#include "ui/core/editorwindow.h"
#include "ui/options/frmconfiguration_members.h"

class QLabel;
class QLineEdit;

namespace corvadet::ui {

// The round lamp beside a size: green when it is the size saved, red when
// the register's differs.
class frmConfigurationLamp : public QWidget {
public:
    explicit frmConfigurationLamp(QWidget* parent);
    void SetColour(const QColor& colour);
    const QColor& Colour() const { return colour_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

class frmConfiguration : public EditorWindow {
public:
    frmConfiguration();

    void Load() override;
    void InitForm() override;
    void ShowConf() override;
    // True when a size differs from the one saved and the user answers Yes.
    bool TestChange();

    void cmdLoad_Click() override;
    void cmdSave_Click() override;

    // By member, in record order.
    std::array<QLineEdit*, kPartitionMembers> txt{};
    std::array<frmConfigurationLamp*, kPartitionMembers> sh{};
    std::array<QLabel*, kPartitionMembers> lbl{};

    static const QColor kSameColour;
    static const QColor kChangedColour;

    // Runs before each table creator the save calls (tests watch the order).
    static inline std::function<void(void (*)())> beforeCreator;

protected:
    void UnloadSave() override;

private:
    QWidget* BuildFrames();
    void SetFormCaptions();
    // False only when the sizes were not taken over.
    bool SaveConfig(bool ask);
    // The loaded sizes dropped: the saved ones back in the record, and the
    // table counts with them.
    void RestoreSaved();
    void MakeTablesAnew();
    // Writes the sixteen current sizes to VEKCassa.txt; a failure is reported.
    static void WriteSizes();

    std::array<NumRange, kPartitionMembers> aObjNumSaved{};
};

}  // namespace corvadet::ui

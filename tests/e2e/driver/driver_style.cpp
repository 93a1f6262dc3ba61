// A style plugin that plays the user of the installed program, run as a
// separate process offscreen: the program is started with
// QT_PLUGIN_PATH naming this plugin's folder and QT_STYLE_OVERRIDE=corvadetdriver,
// so nothing of the program is changed for the test. Every few tenths of a
// second it looks at the windows shown:
//  - the start dialog: it picks the model CORVADET_DRIVER_MODEL and the first
//    language, types CORVADET_DRIVER_FOLDER and presses OK (shown again after
//    a refusal: Cancel);
//  - a message box: its text goes to the report, then its first button;
//  - the main window: once it has settled, its title, menu titles, navigator
//    entries and status texts go to the report, its picture to main.png, and
//    it is closed (when CORVADET_DRIVER_HOLD names a file: once that file is
//    there, so that a test works beside the open windows first).
// The report is CORVADET_DRIVER_OUT/report.txt, one "what: text" line each.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStylePlugin>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>

namespace {

QString Env(const char* name) { return qEnvironmentVariable(name); }

class DriverStyle : public QProxyStyle {
public:
    DriverStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { Step(); });
        timer->start(200);
    }

private:
    void Report(const QString& what, const QString& text) {
        QFile file(Env("CORVADET_DRIVER_OUT") + QStringLiteral("/report.txt"));
        if (!file.open(QIODevice::Append | QIODevice::Text)) return;
        QTextStream(&file) << what << ": " << QString(text).replace(u'\n', u' ') << '\n';
    }

    void Step() {
        ++steps_;
        // Whatever happens, the program does not outlive the test's patience.
        if (steps_ > 600) {
            Report(QStringLiteral("driver"), QStringLiteral("gave up"));
            QCoreApplication::exit(9);
            return;
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            if (auto* box = qobject_cast<QMessageBox*>(top)) {
                Report(QStringLiteral("box"), box->text());
                if (!box->buttons().isEmpty()) box->buttons().first()->click();
                return;
            }
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            if (auto* models = top->findChild<QListWidget*>(QStringLiteral("lbxCasse"))) {
                DriveStartDialog(*top, *models);
                return;
            }
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* main = qobject_cast<QMainWindow*>(top); main != nullptr && main->isVisible()) {
                ReadMainWindow(*main);
                return;
            }
        }
    }

    void DriveStartDialog(QWidget& dialog, QListWidget& models) {
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        if (ok == nullptr || cancel == nullptr) return;
        if (startDriven_) {
            Report(QStringLiteral("start dialog"), QStringLiteral("cancelled"));
            cancel->click();
            return;
        }
        startDriven_ = true;
        const QList<QListWidgetItem*> found = models.findItems(Env("CORVADET_DRIVER_MODEL"), Qt::MatchExactly);
        if (!found.isEmpty()) models.setCurrentItem(found.first());
        if (auto* languages = dialog.findChild<QListWidget*>(QStringLiteral("lbxLingue"))) languages->setCurrentRow(0);
        if (auto* folder = dialog.findChild<QComboBox*>(QStringLiteral("cbxFolder")))
            folder->setEditText(Env("CORVADET_DRIVER_FOLDER"));
        Report(QStringLiteral("start dialog"), dialog.windowTitle());
        // Pressed from the event loop, not from this step: a box OK opens runs
        // its own loop, where this timer (still in its step) would not come again.
        QMetaObject::invokeMethod(ok, &QAbstractButton::click, Qt::QueuedConnection);
    }

    void ReadMainWindow(QMainWindow& main) {
        // A few steps for the first tick and paint.
        if (++mainSteps_ < 5) return;
        if (mainSteps_ > 5) {
            const QString hold = Env("CORVADET_DRIVER_HOLD");
            if (mainSteps_ == 6 && !hold.isEmpty() && !QFile::exists(hold)) {
                mainSteps_ = 5;
                return;
            }
            if (mainSteps_ == 6) main.close();
            if (mainSteps_ > 30) QCoreApplication::exit(0);
            return;
        }
        Report(QStringLiteral("title"), main.windowTitle());
        for (QAction* menu : main.menuBar()->actions())
            if (menu->isVisible()) Report(QStringLiteral("menu"), menu->text());
        for (QTreeWidget* tree : main.findChildren<QTreeWidget*>()) {
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                Report(QStringLiteral("tree"), tree->topLevelItem(i)->text(0));
        }
        Report(QStringLiteral("status"), main.statusBar()->currentMessage());
        for (QLabel* panel : main.statusBar()->findChildren<QLabel*>()) Report(QStringLiteral("panel"), panel->text());
        main.grab().save(Env("CORVADET_DRIVER_OUT") + QStringLiteral("/main.png"));
    }

    int steps_ = 0;
    int mainSteps_ = 0;
    bool startDriven_ = false;
};

}  // namespace

class DriverStylePlugin : public QStylePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "driver.json")

public:
    QStyle* create(const QString& key) override {
        return key.compare(QStringLiteral("corvadetdriver"), Qt::CaseInsensitive) == 0 ? new DriverStyle : nullptr;
    }
};

#include "driver_style.moc"

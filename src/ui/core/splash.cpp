#include "ui/core/splash.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "core/configlevel.h"
#include "core/datafolder_lock.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/runmode.h"
#include "core/text.h"
#include "core/uihost.h"
#include "platform/numparse.h"
#include "platform/profile.h"
#include "ui/core/appearance.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kCompany = "TALM S.p.A.";
// A model whose setup.ini entry names this word anywhere shows under it.
constexpr std::string_view kSharedModelWord = "Savolt";

std::filesystem::path CurrentDir() {
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

// setup.ini [section] prefix & n, 1 upwards, up to the first empty value.
std::vector<std::string> ReadList(std::string_view section, std::string_view prefix) {
    std::vector<std::string> values;
    for (int i = 1;; ++i) {
        std::string value = profile::GetString(gSetupIni, section, std::string(prefix) + std::to_string(i), "");
        if (value.empty()) break;
        values.push_back(std::move(value));
    }
    return values;
}

std::string BeforeBar(const std::string& value) { return value.substr(0, value.find('|')); }

std::string AfterBar(const std::string& value) {
    const std::size_t bar = value.find('|');
    return bar == std::string::npos ? std::string() : value.substr(bar + 1);
}

// A data folder lies directly under the model folder: one name, no path.
bool IsFolderName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// Why a folder text cannot be used, and what the box takes instead; the
// dialog's own words, shown before any language is read.
std::string FolderRefusal(const std::string& text, const std::filesystem::path& modelFolder) {
    return "The data folder \"" + text + "\" cannot be used: the folder box takes the name of one folder, made in " +
           modelFolder.string() +
           " when it is new, without \"/\" or \"\\\" and other than \".\" or \"..\". To work on a data folder "
           "elsewhere, make a link to it in that folder and choose the link's name.";
}

// What OK still needs, in the dialog's own words (no language is read yet
// when the language is what is missing).
std::string MissingChoices(bool model, bool folder, bool language) {
    std::vector<std::string> missing;
    if (model) missing.emplace_back("a register model in the list \"Register model\"");
    if (folder) missing.emplace_back("a data folder (one of the box \"Data folder\", or a new name typed there)");
    if (language) missing.emplace_back("a language in the list \"Language\"");
    std::string text = "Corvadet cannot start yet: choose ";
    for (std::size_t i = 0; i < missing.size(); ++i) {
        if (i > 0) text += i + 1 == missing.size() ? " and " : ", ";
        text += missing[i];
    }
    return text + ".";
}

// A language file that cannot be read would leave every caption of the
// windows empty: named, with where it was looked for.
std::string LanguageFileRefusal(const std::filesystem::path& file) {
    return "The language file " + file.filename().string() + " cannot be read: it was looked for in " +
           file.parent_path().string() + " (the program's folder). Choose another language, or put the file there.";
}

// The one of `folder` and the folders above it that a file (anything but a
// folder) holds the name of; empty when none does.
std::filesystem::path TakenByAFile(const std::filesystem::path& folder) {
    std::error_code ec;
    for (std::filesystem::path at = folder; !at.empty() && at != at.parent_path(); at = at.parent_path()) {
        if (std::filesystem::exists(at, ec) && !std::filesystem::is_directory(at, ec)) return at;
    }
    return {};
}

// A data folder that could not be made: which, why, and what the user can do.
std::string FolderNotMade(const std::filesystem::path& folder, const std::error_code& error) {
    const std::string head = "The data folder " + folder.string() + " cannot be made: ";
    const std::string another = "type another name in the box \"Data folder\".";
    const std::filesystem::path taken = TakenByAFile(folder);
    if (taken == folder) return head + "a file has that name. Move or rename the file, or " + another;
    if (!taken.empty())
        return head + "a file has the name of the folder it lies in, " + taken.string() +
               ". Move or rename that file, and choose OK again.";
    return head + error.message() + ". Check that you may write in " + folder.parent_path().string() + ", or " +
           another;
}

// A data folder another run works on (its lock is held), or whose lock cannot
// be made: which folder, who holds it, and what the user can do.
std::string FolderLockRefusal(const std::filesystem::path& folder, const FolderLockResult& lock) {
    const std::string head = "The data folder " + folder.string();
    if (!lock.held) {
        return head + " cannot be locked for the windows: " + lock.file.string() + ": " +
               std::error_code(lock.error, std::generic_category()).message() + ". Check that you may write in " +
               folder.string() + ", or choose another data folder.";
    }
    const std::string process = " (process " + std::to_string(lock.holderPid) + ")";
    switch (lock.holder) {
        case FolderUser::kJob:
            return head + " is in use: a batch job is running on it" + process +
                   ". Choose another data folder, or Cancel and start again when the job has ended.";
        case FolderUser::kWindows:
            return head + " is in use: the windows of another Corvadet are open on it" + process +
                   ". Choose another data folder, or close those windows first.";
        case FolderUser::kUnknown:
            break;
    }
    return head +
           " is in use: another run of Corvadet is working on it. Choose another data folder, or Cancel and "
           "start again later.";
}

bool IsReadableFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    return in.good();
}

// A text of the language file replaces the design caption; a missing one
// leaves it, so the dialog stays usable whatever the file holds.
void Retitle(QAbstractButton& control, const std::string& text) {
    if (!text.empty()) control.setText(ToQt(text));
}

}  // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent) {
    BuildControls();
    SetAppearance(*this, 0);
    InitForm();
    adjustSize();
    CentreOn(*this, ScreenArea());
}

void frmSplash::BuildControls() {
    setWindowTitle(QStringLiteral("Corvadet"));
    setModal(true);

    lblCompany = new QLabel(this);
    lblRelease = new QLabel(this);
    QFont heading = lblCompany->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    lblCompany->setFont(heading);

    lbxCasse = new QListWidget(this);
    lbxCasse->setObjectName(QStringLiteral("lbxCasse"));
    lbxCasse->setMinimumSize(Px(3000), Px(3600));
    lbxLingue = new QListWidget(this);
    lbxLingue->setObjectName(QStringLiteral("lbxLingue"));
    lbxLingue->setMinimumWidth(Px(3000));
    lbxLingue->setMaximumHeight(Px(1500));

    cbxFolder = new QComboBox(this);
    cbxFolder->setObjectName(QStringLiteral("cbxFolder"));
    MakeTypingCombo(*cbxFolder);

    chkSample = new QCheckBox(QStringLiteral("Sample data"), this);
    chkSample->setObjectName(QStringLiteral("chkSample"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    // The labels are shown before any language is chosen: their texts are the
    // program's own. Each one's access key reaches its list or box.
    lblCasse = new QLabel(QStringLiteral("Register &model"), this);
    lblCasse->setBuddy(lbxCasse);
    lblLingue = new QLabel(QStringLiteral("&Language"), this);
    lblLingue->setBuddy(lbxLingue);
    lblFolder = new QLabel(QStringLiteral("Data &folder"), this);
    lblFolder->setBuddy(cbxFolder);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblCompany, 0, 0);
    grid->addWidget(lblRelease, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblCasse, 1, 0);
    grid->addWidget(lblLingue, 1, 1);
    grid->addWidget(lbxCasse, 2, 0, 5, 1);
    grid->addWidget(lbxLingue, 2, 1);
    grid->addWidget(lblFolder, 3, 1);
    grid->addWidget(cbxFolder, 4, 1);
    grid->addWidget(chkSample, 5, 1);
    grid->setRowStretch(6, 1);
    grid->addLayout(buttons, 7, 0, 1, 2);

    connect(lbxCasse, &QListWidget::currentRowChanged, this, [this] { lbxCasse_Click(); });
    connect(lbxLingue, &QListWidget::currentRowChanged, this, [this] { lbxLingue_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmSplash::InitForm() {
    lblCompany->setText(QString::fromLatin1(kCompany));
    lblRelease->setText(QString::fromLatin1(kDefaultRelease));
    for (const std::string& value : ReadList("Casse", "C")) lbxCasse->addItem(ToQt(BeforeBar(value)));
    for (const std::string& value : ReadList("Lingue", "l")) lbxLingue->addItem(ToQt(BeforeBar(value)));
    // A list taking the keyboard makes its first row current by itself, which
    // would pick a model or language the user never chose: none is current
    // until the user picks one. A single language leaves nothing to choose: it
    // is taken, so that a new user's OK is not refused for it.
    for (QListWidget* list : {lbxCasse, lbxLingue}) list->setCurrentIndex(QModelIndex());
    if (lbxLingue->count() == 1) lbxLingue->setCurrentRow(0);
}

void frmSplash::lbxCasse_Click() {
    cbxFolder->clear();
    const int row = lbxCasse->currentRow();
    if (row < 0) return;
    std::string value = profile::GetString(gSetupIni, "Casse", "C" + std::to_string(row + 1), "");
    if (value.empty()) return;
    if (value.find(kSharedModelWord) != std::string::npos) {
        const std::size_t bar = value.find('|');
        value = std::string(kSharedModelWord) + (bar == std::string::npos ? std::string() : value.substr(bar));
    }

    const std::filesystem::path here = CurrentDir();
    const int code = ValInt(Trim(AfterBar(value)), -32768, 32767, 0);
    ConfigLevel& config = ConfigLevel::Instance();
    config.InitOffLine(code, kDefaultRelease);
    // A model the capability model refused leaves the dialog as it was.
    if (config.CashTypen() != code || config.CashType().empty()) return;

    gstrCassaFolderTitle = (here / BeforeBar(value)).string() + "/";
    modelFolder_ = here / config.CashType();
    gCassaDir = modelFolder_;

    std::error_code ec;
    if (!std::filesystem::is_directory(modelFolder_, ec)) return;
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(modelFolder_, ec)) {
        if (entry.is_directory(ec)) folders.push_back(entry.path().filename().string());
    }
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders) cbxFolder->addItem(ToQt(folder));
    if (cbxFolder->count() > 0) cbxFolder->setCurrentIndex(0);
}

void frmSplash::lbxLingue_Click() {
    const int row = lbxLingue->currentRow();
    if (row < 0) return;
    const std::string value = profile::GetString(gSetupIni, "Lingue", "l" + std::to_string(row + 1), "");
    if (value.empty()) return;
    gstrLangTag = "." + AfterBar(value);
    gLangFile = CurrentDir() / ("Testi" + gstrLangTag);

    const std::string title = GetLangText("Info", "title");
    if (!title.empty()) setWindowTitle(ToQt(title));
    Retitle(*chkSample, GetLangText("Splash", "predef"));
    Retitle(*cmdOK, GetLangText("Comandi", "13"));
    Retitle(*cmdCancel, GetLangText("Comandi", "14"));
}

void frmSplash::cmdOK_Click() {
    gbFillSample = chkSample->isChecked();
    const std::string folder = FromQt(cbxFolder->currentText());
    const int row = lbxLingue->currentRow();
    // The data folder lies under the folder of a model the user picked.
    if (modelFolder_.empty() || folder.empty() || row < 0) {
        Ui().MessageBox(MissingChoices(modelFolder_.empty(), folder.empty(), row < 0), kMbOkOnly | kMbExclamation, "");
        return;
    }
    if (!IsFolderName(folder)) {
        Ui().MessageBox(FolderRefusal(folder, modelFolder_), kMbOkOnly | kMbExclamation, "");
        return;
    }
    const std::string value = profile::GetString(gSetupIni, "Lingue", "l" + std::to_string(row + 1), "");
    if (value.empty()) return;
    const std::filesystem::path langFile = CurrentDir() / ("Testi." + AfterBar(value));
    if (!IsReadableFile(langFile)) {
        Ui().MessageBox(LanguageFileRefusal(langFile), kMbOkOnly | kMbExclamation, "");
        return;
    }

    const std::filesystem::path dataFolder = modelFolder_ / folder;
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    if (ec) {
        Ui().MessageBox(FolderNotMade(dataFolder, ec), kMbOkOnly | kMbExclamation, "");
        return;
    }
    // The windows keep the folder's settings in their own copy and write it
    // back when they close: a job on the folder meanwhile would have its
    // night's work put back. The lock is held until the windows close.
    if (const FolderLockResult lock = TakeDataFolderLock(dataFolder, FolderUser::kWindows); !lock.taken) {
        Ui().MessageBox(FolderLockRefusal(dataFolder, lock), kMbOkOnly | kMbExclamation, "");
        return;
    }
    gCassaDir = dataFolder;
    gstrCassaFolderTitle += folder;
    gstrLangTag = "." + AfterBar(value);
    gLangFile = CurrentDir() / ("Testi" + gstrLangTag);
    gbSplashOk = true;
    accept();
}

void frmSplash::cmdCancel_Click() {
    gbSplashOk = false;
    reject();
}

}  // namespace corvadet::ui

// What the customer window tests share: customer records of Clienti.txt
// written by hand in each record version, the register made of the model and
// release that give that version, the window made and loaded as the form
// switcher loads it, and the user's typing, picks and Enter in the code box.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/money.h"
#include "link/cassaload.h"
#include "people_input.h"
#include "ui/core/qtext.h"
#include "ui/support/registers_fixture.h"
#include "ui/support/typing.h"
#include "support/tempdir.h"
#include "ui/people/frmclienti.h"

namespace corvadet::test {

// One customer as the file holds it; fields left-aligned in their widths,
// the code right-aligned in 12.
struct Customer {
    std::string code;
    std::string desc1 = "";
    std::string desc2 = "";
    std::string listino = "0", iva = "0", fmult = "0", credito = "0", flag = "0", group = "0";
    std::string desc3 = "", desc4 = "", cf = "";
    std::string lineafid = "0", points = "00000";

    static std::string Pad(const std::string& text, std::size_t width) {
        return text + std::string(width - text.size(), ' ');
    }
    std::string Bytes(int version) const {
        std::string bytes = std::string(12 - code.size(), ' ') + code + Pad(desc1, 30) + Pad(desc2, 30) +
                            Pad(listino, 1) + Pad(iva, 1) + Pad(fmult, 3) + Pad(credito, 8) + Pad(flag, 3);
        if (version >= 3) bytes += Pad(group, 3) + Pad(desc3, 30) + Pad(desc4, 30) + Pad(cf, 16);
        if (version == 4) bytes += Pad(lineafid, 1) + Pad(points, 5);
        return bytes + "\r\n";
    }
};

inline Customer Cust(const std::string& code, const std::string& desc1 = "") {
    Customer c;
    c.code = code;
    c.desc1 = desc1;
    return c;
}

inline std::size_t RecordLength(int version) { return version == 4 ? 175 : version == 3 ? 169 : 90; }

// The window made and loaded on its own over the first register's folder;
// the user's answers in `replies`, the status bar in Status().
class CustomersTest : public RegistersTest, public PeopleInput {
protected:
    void TearDown() override {
        window_.reset();
        ResetMoney();
        RegistersTest::TearDown();
    }

    // The register's model and release as they give record `version` (1, 3
    // or 4); customer groups with `groups` (a release from R013000 on).
    void UseVersion(int version, bool groups = true) {
        const int model = version == 4 ? 3 : 10;
        ConfigLevel::Instance().InitOffLine(model, groups ? "Z020036" : "R010000");
        Configure(kSelected, true, version == 1 ? "R022001" : "");
        SetCassaAttiva();
        version_ = version;
    }

    static std::filesystem::path Archive() { return Selected() / "Clienti.txt"; }

    void WriteArchive(const std::vector<Customer>& customers) const {
        std::string bytes;
        for (const Customer& c : customers) bytes += c.Bytes(version_);
        WriteFile(Archive(), bytes);
    }
    // Record n (from 1) of the archive as stored.
    std::string Stored(int n) const {
        const std::string bytes = ReadFile(Archive());
        const std::size_t length = RecordLength(version_);
        const std::size_t at = static_cast<std::size_t>(n - 1) * length;
        return at < bytes.size() ? bytes.substr(at, length) : std::string();
    }
    // The trimmed codes of the archive, in file order.
    std::vector<std::string> CodesInArchive() const {
        const std::string bytes = ReadFile(Archive());
        std::vector<std::string> codes;
        for (std::size_t at = 0; at + RecordLength(version_) <= bytes.size(); at += RecordLength(version_)) {
            codes.push_back(Trim(bytes.substr(at, 12)));
        }
        return codes;
    }

    // The window made over `customers` and loaded (its captions, its list) and shown.
    ui::frmClienti& Open(const std::vector<Customer>& customers) {
        WriteArchive(customers);
        return OpenArchive();
    }
    // The window made over the archive as it stands, loaded and shown.
    ui::frmClienti& OpenArchive() {
        window_.reset();
        window_ = std::make_unique<ui::frmClienti>();
        window_->Load();
        window_->show();
        return *window_;
    }

    // The codes the code list holds, in order.
    static std::vector<std::string> Listed(const ui::frmClienti& w) {
        std::vector<std::string> codes;
        for (int i = 0; i < w.Rows().RowCount(); ++i) codes.push_back(w.Rows().Text(i));
        return codes;
    }

    // `code` typed into the code box and confirmed with Enter.
    static void EnterCode(ui::frmClienti& w, const std::string& code) {
        ReplaceText(*w.cbxCode, code);
        TypeKey(Qt::Key_Return);
    }
    // The user's pick of item `index` of the code list.
    static void PickCode(ui::frmClienti& w, int index) {
        w.cbxCode->setCurrentIndex(index);
        emit w.cbxCode->activated(index);
    }
    // A range typed into From and To, with "all" cleared.
    static void SetRange(ui::frmClienti& w, const std::string& from, const std::string& to) {
        w.chkAll->setChecked(false);
        w.chkAll_Click();
        Type(*w.txtFrom, from);
        Type(*w.txtTo, to);
    }
    std::string Status() const { return headless_.StatusText(); }
    static std::string StatusOf(std::string_view msg, std::string_view msg1) {
        return GetLangText("Msg", msg) + " - " + GetLangText("Msg1", msg1);
    }

    int version_ = 3;
    std::unique_ptr<ui::frmClienti> window_;
};

}  // namespace corvadet::test

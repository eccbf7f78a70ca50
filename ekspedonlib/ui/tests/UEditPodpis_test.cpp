// The authorization-data dialog: the data line, the amount normaliser, the
// search button only with the host's callback, the empty-amount message and
// the three results, driven through the dialog seam.

#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "ekspedonlib/ui/UEditPodpis_Form.h"
#include "ekspedonlib/ui/model/UMRVFields.h"
#include "ekspedonlib/ui/UMRVHTLabel.h"
#include "ekspedonlib/ui/model/UEditPodpisText.h"
#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace UEditPodpis_test {

using namespace ekspedon;

// Checks the dialog that asks for an amount and lets the user go on with or without a signature,
// together with its text helpers and the link label. The normaliser and the data line are tested
// as plain functions, the form through its own widgets. Where the form runs modally, a
// TDialogScript step acts as the user: it gets the open dialog, types and clicks, and the outcome
// is read from the form afterwards.
struct KwotaCase {
  const char16_t* typed;
  const char16_t* normal;
};

class KwotaNormaliser : public ::testing::TestWithParam<KwotaCase> {};

TEST_P(KwotaNormaliser, Normalises) {
  EXPECT_EQ(NormalizeKwotaText(QString::fromUtf16(GetParam().typed)), QString::fromUtf16(GetParam().normal));
}

// With a comma present, dots are thousands marks and go: "1.234,56" gives "1234,56". Without one,
// a single dot before one digit becomes the decimal comma, and plain and no-break spaces are
// dropped. "12.345" could be read either way and is left alone. Letters stay, so normalising is no
// check that the text is an amount.
INSTANTIATE_TEST_SUITE_P(EditPodpis, KwotaNormaliser,
                         ::testing::Values(KwotaCase{u"1.234,56", u"1234,56"}, KwotaCase{u"1 234\u00A0567.5", u"1234567,5"},
                                           KwotaCase{u"12,5", u"12,5"}, KwotaCase{u"12.345", u"12.345"},
                                           KwotaCase{u"1.000.000,00", u"1000000,00"}, KwotaCase{u"a1.5", u"a1,5"},
                                           KwotaCase{u"", u""}, KwotaCase{u"100", u"100"}));

// The labels come in a fixed order, not that of the input; the empty NIP is skipped and the tab
// within a value becomes a space. The second call shows that bare line feeds also separate entries
// and that values are HTML-escaped.
TEST(EditPodpis, TheDataLineListsOnlyTheIdentifiersGiven) {
  EXPECT_EQ(DaneAutoryzujaceLabel(QStringLiteral("NIP=\r\nPESEL=80010112345\r\nNAZWISKO=Kowalska\r\n"
                                                 "IMIE1=Anna\tMaria\r\nDATAUR=1980-01-01")),
            QStringLiteral("Imię: <b>Anna Maria</b>  Nazwisko: <b>Kowalska</b>  Data urodzenia: <b>1980-01-01</b>  "
                           "PESEL: <b>80010112345</b>"));
  EXPECT_EQ(DaneAutoryzujaceLabel(QStringLiteral("IMIE1=Jan\nNAZWISKO=<i>Nowak</i>\nDATAUR=1970-05-05")),
            QStringLiteral("Imię: <b>Jan</b>  Nazwisko: <b>&lt;i&gt;Nowak&lt;/i&gt;</b>  Data urodzenia: <b>1970-05-05</b>"));
}

namespace {
struct FakeKwotaPop : IEkspedonLibGetKwotaPop {
  bool answer = true;
  int calls = 0;
  // Writes the amount even when it answers false, so the test can tell whether the form heeds the
  // answer or just takes the value.
  bool GetKwotaPop(TEkspedonWindowHandle, Currency& Kwota) override {
    ++calls;
    Kwota = Currency::FromUnits(45678, 9000);
    return answer;
  }
};
}  // namespace

TEST(EditPodpis, SearchOnlyWithTheHostsCallbackAndTheLabelTakesItsPlace) {
  TEditPodpis_Form bare;
  bare.show();
  EXPECT_FALSE(bare.b_Szukaj->isVisible());
  // With no search button the label moves to the button's own left edge.
  EXPECT_EQ(bare.l_Kwota->x(), bare.b_Szukaj->x());
  TEditPodpis_Form with;
  auto pop = std::make_shared<FakeKwotaPop>();
  with.SetKwotaPop(pop);
  with.show();
  EXPECT_TRUE(with.b_Szukaj->isVisible());
  // QRect's right() is the last pixel inside the rectangle, so 1 leads to the first one past the
  // button and 15 is the gap.
  EXPECT_EQ(with.l_Kwota->x(), with.b_Szukaj->geometry().right() + 1 + 15);
  with.b_Szukaj->click();
  // The second argument counts ten-thousandths: 9000 is 0.90, shown as "45678,90".
  EXPECT_EQ(with.Kwota().AsCurrency(), Currency::FromUnits(45678, 9000));
  EXPECT_EQ(with.e_Kwota->text(), QStringLiteral("45678,90"));
  pop->answer = false;
  with.e_Kwota->setText(QStringLiteral("5"));
  // The callback again writes 45678.90 but returns false, so the typed 5 must remain.
  with.b_Szukaj->click();
  EXPECT_EQ(with.Kwota().AsCurrency(), Currency::FromUnits(5));
}

TEST(EditPodpis, TheThreeResultsAndTheEmptyAmountMessage) {
  TEditPodpis_Form form;
  form.SetWspolneZeznanie(true);
  form.SetDaneAutoryzujace(QStringLiteral("IMIE1=Jan\nNAZWISKO=Nowak\nDATAUR=1970-05-05"));
  TDialogScript script;
  // The step runs while the form is open; the cast holds because the first dialog run under this
  // script is the form itself.
  script.Then([](const TDialogRequest& r) {
    auto* f = static_cast<TEditPodpis_Form*>(r.Dialog);
    EXPECT_TRUE(f->l_Upl1Podpis->isVisible());
    f->b_BezPodpisu->click();  // empty amount: a message, the dialog stays
    EXPECT_TRUE(f->isVisible());
    // The text is normalised as soon as it is set: the thousands dot is gone before any button is
    // pressed.
    f->e_Kwota->setText(QStringLiteral("1.234,5"));
    EXPECT_EQ(f->e_Kwota->text(), QStringLiteral("1234,5"));
    f->b_BezPodpisu->click();
    return TDialogAnswer{};
  });
  // The message box opens from within the first step, so this second entry must already be queued
  // when DialogExec starts.
  script.Answer(IDOK);  // the message box
  EXPECT_EQ(DialogExec(&form), QDialog::Accepted);
  EXPECT_TRUE(form.bezPodpisu);
  EXPECT_EQ(form.Kwota().AsCurrency(), Currency::FromUnits(1234, 5000));
  // Requests are listed in the order the dialogs open: the form is 0, the message box raised
  // inside it is 1.
  ASSERT_EQ(script.Requests().size(), 2);
  EXPECT_EQ(script.Requests()[1].Text,
            QStringLiteral("Proszę o wpisanie kwoty z zeszłorocznego zeznania lub 0 jeśli zeznanie nie było składane."));
  EXPECT_EQ(script.Requests()[1].Caption, QStringLiteral("UWAGA!"));

  TEditPodpis_Form signedForm;
  TDialogScript script2;
  // Both steps return the same empty answer, yet one dialog is accepted and the other rejected:
  // the result comes from the button clicked.
  script2.Then([](const TDialogRequest& r) {
    static_cast<TEditPodpis_Form*>(r.Dialog)->b_ZPodpisem->click();
    return TDialogAnswer{};
  });
  script2.Then([](const TDialogRequest& r) {
    static_cast<TEditPodpis_Form*>(r.Dialog)->b_Anuluj->click();
    return TDialogAnswer{};
  });
  EXPECT_EQ(DialogExec(&signedForm), QDialog::Accepted);
  EXPECT_FALSE(signedForm.bezPodpisu);
  TEditPodpis_Form cancelled;
  EXPECT_EQ(DialogExec(&cancelled), QDialog::Rejected);
  EXPECT_FALSE(cancelled.bezPodpisu);
}

TEST(EditPodpis, AZeroAmountIsAcceptedAndATextThatIsNoAmountIsNot) {
  TEditPodpis_Form form;
  TDialogScript script;
  script.Then([](const TDialogRequest& r) {
    auto* f = static_cast<TEditPodpis_Form*>(r.Dialog);
    // The normaliser leaves this text unchanged and the form refuses it, with a different message
    // from the one for an empty field.
    f->e_Kwota->setText(QStringLiteral("12.345"));
    f->b_BezPodpisu->click();
    EXPECT_TRUE(f->isVisible());
    // Zero is a valid amount and must not be treated like an empty field.
    f->e_Kwota->setText(QStringLiteral("0"));
    f->b_BezPodpisu->click();
    return TDialogAnswer{};
  });
  script.Answer(IDOK);
  EXPECT_EQ(DialogExec(&form), QDialog::Accepted);
  EXPECT_TRUE(form.bezPodpisu);
  EXPECT_EQ(form.Kwota().AsCurrency(), Currency());
  EXPECT_EQ(script.Requests()[1].Text, QStringLiteral("Błędnie wpisana kwota lub działanie."));
}

TEST(MRVHTLabel, WebAndMailLinksOpenAndEveryLinkIsReported) {
  TMRVHTLabel label;
  QStringList opened, clicked;
  // Stands in for the system's link opener, so no browser or mail program starts during the test.
  label.ShellOpenLink = [&](const QString& l) {
    opened << l;
    return true;
  };
  label.OnHyperLinkClick = [&](TMRVHTLabel*, const QString& l) { clicked << l; };
  // The mixed-case "MailTo:" must still count as a mail link; "szczegoly" has no scheme, so it is
  // only reported, not opened.
  for (const char* link : {"https://www.podatki.gov.pl", "MailTo:pomoc@morvik.pl", "szczegoly"})
    label.ClickLink(QString::fromLatin1(link));
  EXPECT_EQ(opened, (QStringList{QStringLiteral("https://www.podatki.gov.pl"), QStringLiteral("MailTo:pomoc@morvik.pl")}));
  EXPECT_EQ(clicked.size(), 3);
}

}  // namespace UEditPodpis_test

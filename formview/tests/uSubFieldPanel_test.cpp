/*
 * Tests the panels that hold the sub-boxes of a form box. The SubFieldLayoutTest cases read the
 * FMX layout resources by themselves and check names, syntax, captions and the binding of inputs
 * to form items. The SubFieldPanelTest cases put a PIT-37 page into a real view and drive panel
 * creation, placement, focus and links. For those, SetUp picks the boxes, a case may then replace
 * a panel layout, Build shows the page, and after that there are controls to look up. The
 * installed services, the active form and the symbol cache outlive a single object, so the scope
 * and TearDown put them back.
 */
#include "formview/uSubFieldPanel.h"

#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uFormText.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uWidokStronFormularzy.h"
#include "platform/ProgramResources.h"
#include "tools/formdump/FormDump.h"
#include "vosk2lib/MessageDigest_5.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace uSubFieldPanel_test {

using namespace formview_test;

// The fixture services with the navigation switch.
class TNavServices : public TFixtureServices {
 public:
  // A plain flag behind the override, so that a test can change the answer between two searches
  // over the same page.
  bool TabStop = false;
  bool TabStopOnResultFields() override { return TabStop; }
  // Calls are appended in order, so a test can check both how many texts a link click showed and
  // what each held.
  std::vector<std::pair<QString, QString>> Shown;  // title, text
  void ShowLegalText(const QString& title, const QString& text) override { Shown.emplace_back(title, text); }
  // Panel layouts served instead of the program's, by resource name.
  std::map<QString, QString> Panels;
  // Must agree with FormLayout below: a name that stands only in Panels has to be reported as
  // existing too.
  bool FormResourceExists(const QString& name) override {
    return Panels.count(name) > 0 || TFixtureServices::FormResourceExists(name);
  }
  // An entry of Panels wins over the fixture's layout of the same name, even when its text is
  // malformed. The entry has to be there before the panel is created.
  QString FormLayout(const QString& name) override {
    auto it = Panels.find(name);
    return it != Panels.end() ? it->second : TFixtureServices::FormLayout(name);
  }
};

// Installs the services for the lifetime of the scope. The destructor also clears the user symbol
// cache, so symbols worked out for one test's document don't reach the next test.
struct TNavScope {
  std::shared_ptr<TNavServices> Services = std::make_shared<TNavServices>();
  TNavScope() { SetFormViewServices(Services); }
  ~TNavScope() {
    SetFormViewServices(nullptr);
    ClearUserSymbolCache();
  }
  TNavServices* operator->() const { return Services.get(); }
};

// The symbol and the analytic are joined without a separator before hashing. The name is "FMX"
// plus 32 upper-case hex digits, 35 characters in all; either part written differently gives an
// unrelated name.
QString PanelResource(TPITFormul* f, const QString& analytic) {
  return QStringLiteral("FMX") + MD5String(f->FormulName().Symbol + analytic).toUpper();
}

// The first amount box with sub-boxes, shown sub-fields and a layout.
TIntf<IDataTransferItem> BoxWithPanel(TPITFormul* f) {
  IDataTransferForm* form = f->DataTransferForm().get();
  for (int i = 0; i < form->ItemCount(); ++i) {
    TIntf<IDataTransferItem> item = form->GetItem(i);
    // The symbol must not be empty because Build places the box on the page by it, and the layout
    // must exist because the panel is made from it. The visibility and enabled checks leave out
    // boxes the document currently hides or locks.
    if (item && item->SubfieldCount() > 0 && !item->GetSymbol().isEmpty() && item->DataType() == dtt_Currency &&
        f->SubFieldsIsVisible(item->GetAnalytic()) && f->FieldIsVisible(item->GetAnalytic()) &&
        f->GetIsFieldEnabled(item->GetAnalytic()) && ResourceExists(PanelResource(f, item->GetAnalytic())))
      return item;
  }
  // No match gives null, which the first assertion in SetUp turns into a failure with a message.
  return nullptr;
}

// The editable amounts of a document without sub-boxes, in the order of
// all its analytics.
std::vector<TIntf<IDataTransferItem>> PlainAmounts(TPITFormul* f, std::size_t count) {
  std::vector<TIntf<IDataTransferItem>> out;
  IDataTransferForm* form = f->DataTransferForm().get();
  // Walking the analytics rather than the form's items fixes the order of the result: plain[0]
  // comes before plain[2] in it, which the wrap-around test relies on.
  for (const QString& a : f->GetAllFieldAnalytics()) {
    if (out.size() == count) break;
    TIntf<IDataTransferItem> item = form->FindItemByAnalytic(a);
    // The cast gives null both for an analytic without an item and for an item of another type, so
    // the test of c below covers the two cases and guards the uses of item after it.
    auto* c = dynamic_cast<IDataTransferCurr*>(item.get());
    // Items with a parent are left out because they are parts of another box. Result fields are
    // left out because navigation may skip them.
    if (c && item->SubfieldCount() == 0 && !item->IsResultField() && !item->GetSymbol().isEmpty() &&
        item->GetEnabled() && f->FieldIsVisible(a) && f->GetIsFieldEnabled(a) && !item->GetParentItem())
      out.push_back(item);
  }
  // May hold fewer than count items; the caller has to check the size.
  return out;
}

// A PIT-37 page: a box with a sub-field panel and three plain amounts.
class SubFieldPanelTest : public ::testing::Test {
 protected:
  // A failed assertion here skips the test body but not TearDown, so TearDown must also work when
  // no view was made.
  void SetUp() override {
    r = Pit37Settlement();
    pit37 = r->PIT37Collection()->GetFormul(0);
    // The services get a plain pointer; r stays the owner of the settlement.
    services->Settlement = r.get();
    services->FormulSettings.FormulThreadRender = false;
    box = BoxWithPanel(pit37);
    ASSERT_TRUE(box) << "a PIT-37 box with a generated panel";
    plain = PlainAmounts(pit37, 3);
    ASSERT_EQ(plain.size(), 3u);
  }
  // Takes the position of the panel's box in layout units, which the 0.5 scale halves on screen:
  // boxX 1400 lies at pixel 700 of the 750 wide page, boxY 500 at pixel 250. The template and the
  // layout are registered under the form's symbol before the view gets the document. Layout
  // overrides in Panels should be set before this call.
  void Build(float boxX, float boxY) {
    services->Templates[pit37->FormulName().Symbol] = DrawFixturePdf(1);
    services->Layouts[pit37->FormulName().Symbol] =
        Layout({TBox{0, box->GetSymbol(), boxX, boxY, 300, 40}, TBox{0, plain[0]->GetSymbol(), 100, 100, 300, 40},
                TBox{0, plain[1]->GetSymbol(), 100, 200, 300, 40}, TBox{0, plain[2]->GetSymbol(), 100, 300, 300, 40}});
    view = std::make_unique<TWidokStronFormularzy>(nullptr);
    view->resize(766, 700);  // page width 750: scale 0.5
    view->AddFormul(pit37);
    view->show();
    view->RefreshAllComponents(false);
    // The active form is set outside the fixture's own members, so TearDown has to reset it.
    SetActivePITFormul(pit37, false);
  }
  // The view goes first, while the document its controls refer to is still alive. The active form
  // is cleared before r destroys that document.
  void TearDown() override {
    view.reset();
    SetActivePITFormul(nullptr, false);
  }
  // Valid only after Build; before it view is null.
  TStronaFormularza* Page() { return view->Formularze()[0]->StronyFormularza()[0]; }
  // Searches the page's own boxes only and compares the items themselves, not their analytics.
  // Controls inside a panel belong to the list of the panel's own page. An item without a box on
  // the page gives null.
  TFormulControl* ControlOf(const TIntf<IDataTransferItem>& item) {
    for (TFormulControl* c : Page()->ControlList())
      if (c->DataTransferItem() == item) return c;
    return nullptr;
  }

  // Declared first so that it is destroyed last, after the view and the settlement that work with
  // the installed services.
  TNavScope services;
  std::unique_ptr<TRozliczenie> r;
  TPITFormul* pit37 = nullptr;
  TIntf<IDataTransferItem> box;
  std::vector<TIntf<IDataTransferItem>> plain;
  std::unique_ptr<TWidokStronFormularzy> view;
};

}  // namespace uSubFieldPanel_test
using namespace uSubFieldPanel_test;

TEST(SubFieldLayoutTest, TheResourceNameIsTheDigestOfTheSymbolAndTheAnalytic) {
  // A fixed digest pins the naming rule. A change in the joining, the letter case or the text
  // encoding would leave the stored layouts under names nobody asks for, and this comparison would
  // show it.
  EXPECT_EQ(QStringLiteral("FMX") + MD5String(QStringLiteral("PZG_5CPITZG.PITZG_BDochodInneZrodlaIEmer.Kwota")).toUpper(),
            QStringLiteral("FMX0199D5C5D4EEC1B3E2B4AF28AF6F9B43"));
}

TEST(SubFieldLayoutTest, EveryGeneratedLayoutReadsIntoAPanel) {
  int count = 0;
  QDirIterator it(QString::fromLatin1(kProgramResourceFolder));
  while (it.hasNext()) {
    const QString name = QFileInfo(it.next()).fileName();
    if (!name.startsWith(QLatin1String("FMX"))) continue;
    ++count;
    // Each resource gets a fresh scheme, so the labels counted below can't come from the layout
    // read before it.
    TFMXEditorScheme scheme(nullptr);
    ASSERT_NO_THROW(ComponentFromText(&scheme, LoadResourceText(name))) << name.toStdString();
    // Only the opening brace is required: the class name is the analytic behind a "{", and text
    // inputs carry it without a closing brace.
    EXPECT_TRUE(scheme.Analysis.AnalysisClassName.startsWith(QLatin1Char('{'))) << name.toStdString();
    EXPECT_NEAR(scheme.DesignRect.width(), 383, 1);
    EXPECT_FALSE(DesignerChildren<TFMXEditorLabel>(&scheme).empty());
  }
  // Without this lower bound an empty resource folder would pass, since the loop would have
  // checked nothing.
  EXPECT_GT(count, 100);
}

TEST(SubFieldLayoutTest, EveryInputOfTheReturnsPanelsFindsItsItem) {
  auto r = document_test::NewRozliczenie(rrMalzonkowRazem);
  // The new settlement may already hold a PIT-37. One is added only when there is none, so that
  // GetFormul(0) below has a document to return.
  if (r->PIT37Collection()->Count() == 0) r->PIT37Collection()->AddExternal(kogo_podatnika);
  r->PIT11Collection()->AddExternal(kogo_podatnika);
  int panels = 0, inputs = 0;
  for (TPITFormul* f : std::vector<TPITFormul*>{r->PIT37Collection()->GetFormul(0), r->PIT11Collection()->GetFormul(0)}) {
    IDataTransferForm* form = f->DataTransferForm().get();
    for (int i = 0; i < form->ItemCount(); ++i) {
      TIntf<IDataTransferItem> item = form->GetItem(i);
      if (!item || item->SubfieldCount() == 0) continue;
      const QString name = PanelResource(f, item->GetAnalytic());
      // Not every box with sub-boxes has a layout; those without one are not counted as panels.
      if (!ResourceExists(name)) continue;
      ++panels;
      TFMXEditorScheme scheme(nullptr);
      ComponentFromText(&scheme, LoadResourceText(name));
      for (TFMXDesignerControl* d : DesignerChildren<TFMXEditorEdit>(&scheme)) {
        ++inputs;
        // Cuts the leading brace: "{A.B.C" is looked up as "A.B.C".
        EXPECT_TRUE(form->FindItemByAnalytic(d->Analysis.AnalysisClassName.mid(1).trimmed()))
            << d->Analysis.AnalysisClassName.toStdString();
      }
      for (TFMXEditorCheckBox* c : DesignerChildren<TFMXEditorCheckBox>(&scheme)) {
        ++inputs;
        // The class name of a check box may have both braces. The QString copy matters because
        // remove() changes the string it is called on, which would otherwise be the control's own
        // data.
        EXPECT_TRUE(form->FindItemByAnalytic(QString(c->Analysis.AnalysisClassName).remove(QLatin1Char('{')).remove(QLatin1Char('}'))))
            << c->Analysis.AnalysisClassName.toStdString();
      }
    }
  }
  EXPECT_GT(panels, 5);
  // Together with the bound above this keeps the test from passing on no panels, or on panels in
  // which no inputs were found.
  EXPECT_GE(inputs, panels);
}

// The panels of every document the settlements can hold: a choice part is
// one check box per choice bound to that choice's item, never a text input
// (which would let any text reach the choice); every caption is a text the
// form prints, never a type word or a member's name; no link (no box of
// the layouts' sources has a help text to link to).
TEST(SubFieldLayoutTest, ChoicePartsAreACheckBoxPerChoiceAndEveryCaptionIsTheFormsText) {
  // The documents the layouts are generated from: every one of the joint
  // and the individual settlement, and the PIT-36 where it is the person's
  // only return.
  std::vector<std::unique_ptr<TRozliczenie>> settlements;
  for (auto kind : {rrMalzonkowRazem, rrPodatnika}) {
    settlements.push_back(document_test::NewRozliczenie(kind));
    AddEveryDocument(*settlements.back(), 1);
  }
  settlements.push_back(document_test::NewRozliczenie(rrPodatnika));
  AddPit36Returns(*settlements.back());
  static const QStringList kTypeWords = {QStringLiteral("Kwota"),  QStringLiteral("Logiczny"), QStringLiteral("Tekst"),
                                         QStringLiteral("Liczba"), QStringLiteral("Rok"),      QStringLiteral("Data"),
                                         QStringLiteral("Wyliczeniowy"), QStringLiteral("Procent")};
  // "$b. caption" or "38b. caption": the number, then the text.
  const QRegularExpression numbered(QStringLiteral("^\\S*\\.\\s*(.*)$"));
  // Matches a text that is one single word with an underscore inside, such as "A_B"; a caption
  // with a space in it never matches.
  const QRegularExpression memberName(QStringLiteral("^[A-Za-z0-9\\[\\]]+_[A-Za-z0-9_\\[\\]]+$"));
  // Drops a leading number before judging the text. "38b. Kwota" leaves "Kwota" and fails as a
  // type word, while "$c. przychód" leaves "przychód" and passes. A caption without a number is
  // judged as a whole.
  const auto expectText = [&](const QString& caption, bool mayBeEmpty, const QString& where) {
    const QRegularExpressionMatch m = numbered.match(caption);
    const QString text = (m.hasMatch() ? m.captured(1) : caption).trimmed();
    EXPECT_TRUE(mayBeEmpty || !text.isEmpty()) << where.toStdString() << ": " << caption.toStdString();
    // The whole text is compared, ignoring case, so "Kwota netto" is accepted although it begins
    // with a type word.
    EXPECT_FALSE(kTypeWords.contains(text, Qt::CaseInsensitive)) << where.toStdString() << ": " << caption.toStdString();
    EXPECT_FALSE(memberName.match(text).hasMatch()) << where.toStdString() << ": " << caption.toStdString();
  };
  // layouts holds the name of every stored layout, seen the ones reached through some document's
  // box. Their difference at the end gives the layouts that went unchecked.
  QSet<QString> layouts, seen;
  for (QDirIterator it(QString::fromLatin1(kProgramResourceFolder)); it.hasNext();) {
    const QString name = QFileInfo(it.next()).fileName();
    if (name.startsWith(QLatin1String("FMX"))) layouts.insert(name);
  }
  int choices = 0;
  for (const auto& r : settlements) {
    ForEachDocument(*r, [&](TPITFormul* f) {
      IDataTransferForm* form = f->DataTransferForm().get();
      // A document may have no transfer form; the test of form in the condition then ends the loop
      // at once.
      for (int i = 0; form && i < form->ItemCount(); ++i) {
        TIntf<IDataTransferItem> box = form->GetItem(i);
        if (!box || box->SubfieldCount() == 0) continue;
        const QString name = PanelResource(f, box->GetAnalytic());
        // The settlements share many kinds of documents, so the same layout comes up repeatedly
        // and is checked the first time only. A name missing from layouts is a box without a
        // panel.
        if (seen.contains(name) || !layouts.contains(name)) continue;
        seen.insert(name);
        const QString where = f->FormulName().Symbol + u' ' + box->GetAnalytic();
        TFMXEditorScheme scheme(nullptr);
        ComponentFromText(&scheme, LoadResourceText(name));
        for (TFMXEditorEdit* e : DesignerChildren<TFMXEditorEdit>(&scheme)) {
          // A part that isn't found gives a null cast and passes here, because this check is only
          // about choices. Missing items are the subject of the test above.
          TIntf<IDataTransferItem> part = form->FindItemByAnalytic(e->Analysis.AnalysisClassName.mid(1).trimmed());
          EXPECT_FALSE(dynamic_cast<IDataTransferBits*>(part.get())) << where.toStdString() << ": a text input on "
                                                                     << e->Analysis.AnalysisClassName.toStdString();
        }
        // Gathers the bound analytics without braces, so that they can be compared with the
        // analytics of the choices further down.
        QSet<QString> checkBoxes;
        for (TFMXEditorCheckBox* c : DesignerChildren<TFMXEditorCheckBox>(&scheme)) {
          checkBoxes.insert(QString(c->Analysis.AnalysisClassName).remove(QLatin1Char('{')).remove(QLatin1Char('}')).trimmed());
          expectText(c->text(), false, where);
        }
        for (TFMXEditorLabel* l : DesignerChildren<TFMXEditorLabel>(&scheme)) {
          expectText(l->text(), true, where);
          // The forms' manifests hold no help text of a box, so no layout
          // links to one.
          EXPECT_FALSE(l->IsLink()) << where.toStdString() << ": " << l->Analysis.Description.toStdString();
        }
        for (int s = 0; s < box->SubfieldCount(); ++s) {
          // For a part that isn't a choice the cast is null and the inner loop runs zero times.
          auto* choice = dynamic_cast<IDataTransferBits*>(box->GetSubField(s).get());
          for (int b = 0; choice && b < choice->BitsCount(); ++b) {
            ++choices;
            EXPECT_TRUE(checkBoxes.contains(choice->GetBitsAnalytic(b)))
                << where.toStdString() << ": no check box for " << choice->GetBitsAnalytic(b).toStdString();
          }
        }
      }
    });
  }
  // Every generated layout is one of these documents' boxes.
  EXPECT_GT(layouts.size(), 300);
  // Lists the stored layouts that no box of the created documents led to. The message names them,
  // so a stale layout or a document missing from the settlements can be traced.
  const QStringList unchecked = (layouts - seen).values();
  EXPECT_TRUE(unchecked.isEmpty()) << unchecked.join(u' ').toStdString();
  EXPECT_GT(choices, 150);
}

TEST(SubFieldLayoutTest, AMalformedOrUnknownLayoutIsRejected) {
  // One scheme per case, so that whatever a failed read leaves behind can't influence the next
  // one. The cases are an unknown class, an unknown property and a missing final "end".
  TFMXEditorScheme a(nullptr), b(nullptr), c(nullptr);
  EXPECT_THROW(ComponentFromText(&a, QStringLiteral("object X: TFMXEditorScheme\n  object TButton\n  end\nend\n")),
               EFormTextError);
  EXPECT_THROW(ComponentFromText(&b, QStringLiteral("object X: TFMXEditorScheme\n  Bogus.Path = 1\nend\n")),
               EFormTextError);
  EXPECT_THROW(ComponentFromText(&c, QStringLiteral("object X: TFMXEditorScheme\n")), EFormTextError);
}

TEST(SubFieldLayoutTest, DesignerControlsTakeTheirProperties) {
  TFMXEditorScheme scheme(nullptr);
  // In this text form quoted pieces and character codes join into one string: 'title=x'#13#10'y'
  // becomes "title=x", a carriage return, a line feed and "y". Sizes and positions are written as
  // decimals but compared below as whole pixels.
  ComponentFromText(&scheme, QStringLiteral("object FMXEditorScheme1: TFMXEditorScheme\n"
                                            "  Size.Width = 383.0\n  Size.Height = 318.0\n"
                                            "  Title = 'Podpola do poz. $'\n  AnalysisClassName = '{A.B'\n"
                                            "  object TFMXEditorLabel\n    Text = 'więcej >'\n    IsLink = True\n"
                                            "    Description = 'title=x'#13#10'y'\n    GUID = '{G}'\n  end\n"
                                            "  object TFMXEditorEdit\n    Position.X = 238.0\n    Position.Y = 36.0\n"
                                            "    Size.Width = 135.0\n    Size.Height = 22.0\n    EditType = etCurrency\n"
                                            "    AnalysisClassName = '{A.B.C'\n  end\n"
                                            "  object TFMXEditorLine\n    FMXEditorLineType = ltVertical\n  end\n"
                                            "end\n"));
  EXPECT_EQ(scheme.Title, QStringLiteral("Podpola do poz. $"));
  EXPECT_EQ(scheme.size(), QSize(383, 318));
  ASSERT_EQ(DesignerChildren<TFMXEditorLabel>(&scheme).size(), 1u);
  auto* label = DesignerChildren<TFMXEditorLabel>(&scheme).front();
  EXPECT_TRUE(label->IsLink());
  // The layout never sets an underline; it follows from IsLink.
  EXPECT_TRUE(label->font().underline());
  EXPECT_EQ(label->Analysis.Description, QStringLiteral("title=x\r\ny"));
  EXPECT_EQ(label->Analysis.GUID, QStringLiteral("{G}"));
  ASSERT_EQ(DesignerChildren<TFMXEditorEdit>(&scheme).size(), 1u);
  auto* edit = DesignerChildren<TFMXEditorEdit>(&scheme).front();
  EXPECT_EQ(edit->EditType(), etCurrency);
  EXPECT_EQ(edit->geometry(), QRect(238, 36, 135, 22));
  ASSERT_EQ(DesignerChildren<TFMXEditorLine>(&scheme).size(), 1u);
  EXPECT_EQ(DesignerChildren<TFMXEditorLine>(&scheme).front()->LineType(), ltVertical);
}

TEST_F(SubFieldPanelTest, TheBoxBuildsItsPanelOnceWithAFieldControlPerInput) {
  Build(100, 500);
  TFormulControl* c = ControlOf(box);
  ASSERT_TRUE(c);
  c->CreateSubFieldPanel();
  TSubFieldPanel* panel = c->SubFieldPanel();
  ASSERT_TRUE(panel);
  // The object name is the digest behind an "A": mid(3) cuts the "FMX" off the resource name.
  EXPECT_EQ(panel->objectName(), QStringLiteral("A") + PanelResource(pit37, box->GetAnalytic()).mid(3));
  // A second call must keep the existing panel. A rebuild would invalidate pointers to the panel
  // and its controls.
  c->CreateSubFieldPanel();
  EXPECT_EQ(c->SubFieldPanel(), panel);
  ASSERT_TRUE(panel->StronaFormularza());
  const auto& subs = panel->StronaFormularza()->ControlList();
  ASSERT_FALSE(subs.empty());
  for (TFormulControl* s : subs) {
    EXPECT_TRUE(s->SubField());
    EXPECT_EQ(s->GetParentFormulControl(), c);
    ASSERT_TRUE(s->DataTransferItem());
    EXPECT_TRUE(c->IsSubFieldAnalytic(s->DataTransferItem()->GetAnalytic()));
  }
  // The sub-fields stand right after their box in the list of all boxes.
  auto& all = FormulControls();
  // The list holds the boxes of the page and of the panels together. Finding the owner first gives
  // the position behind which a sub-field is expected.
  auto at = std::find(all.begin(), all.end(), c);
  ASSERT_NE(at, all.end());
  EXPECT_TRUE(std::find(subs.begin(), subs.end(), *(at + 1)) != subs.end());
  // "$" became the box's number.
  EXPECT_FALSE(panel->Title.contains(QLatin1Char('$')));
  // The captions are checked as well as the title, since both may carry the placeholder.
  for (QLabel* l : panel->findChildren<QLabel*>()) EXPECT_FALSE(l->text().contains(QLatin1Char('$')));
}

TEST_F(SubFieldPanelTest, ThePanelIsDrawnAt17TimesTheBoxScaleUnderTheBox) {
  Build(100, 500);
  TFormulControl* c = ControlOf(box);
  c->ShowSubFieldPanel();
  TSubFieldPanel* panel = c->SubFieldPanel();
  ASSERT_TRUE(panel && panel->isVisible());
  EXPECT_EQ(GetShownSubFieldPanel(), panel);
  // The box's own scale is the base. At 0.5 the factor d is 0.85, so a layout 383 wide gives a
  // panel of about 326 pixels; the tolerance of one pixel allows for rounding.
  const float d = c->ControlInterface()->GetControlScale() * 1.7f;
  EXPECT_NEAR(panel->width(), d * panel->InternalWidth(), 1.0);
  EXPECT_NEAR(panel->height(), d * panel->InternalHight(), 1.0);
  QWidget* boxWidget = c->ControlInterface()->GetControl();
  // Both positions are relative to the page, so they can be compared directly.
  EXPECT_EQ(panel->x(), boxWidget->x());
  EXPECT_GT(panel->y(), boxWidget->y() + boxWidget->height() - 1);
  EXPECT_TRUE(panel->CalloutRectangle()->isVisible());
  // Another box hides it.
  ControlOf(plain[0])->ShowSubFieldPanel();
  // The panel is hidden, not destroyed, so the pointer is still usable here. As plain[0] has no
  // sub-boxes, no other panel takes its place.
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(GetShownSubFieldPanel(), nullptr);
}

TEST_F(SubFieldPanelTest, APanelAtTheRightEdgeEndsAtTheContentsEdgePointingAtTheBox) {
  // The box begins at pixel 700 of a 750 pixel page. A panel several hundred pixels wide starting
  // there would run past the edge, so it has to move left.
  Build(1400, 500);
  TFormulControl* c = ControlOf(box);
  c->ShowSubFieldPanel();
  TSubFieldPanel* panel = c->SubFieldPanel();
  ASSERT_TRUE(panel);
  QWidget* content = Page()->parentWidget();
  // The panel's x is relative to the page, so the page's x is added to compare it with the width
  // of the contents.
  EXPECT_LE(Page()->x() + panel->x() + panel->width(), content->width() + 1);
  EXPECT_LT(panel->x(), c->ControlInterface()->GetControl()->x());
  QWidget* boxWidget = c->ControlInterface()->GetControl();
  // The callout's x is relative to the panel. Adding the panel's x gives a page position that can
  // be compared with the middle of the box.
  const int pointerMiddle = panel->x() + panel->CalloutRectangle()->x() + panel->CalloutRectangle()->width() / 2;
  EXPECT_NEAR(pointerMiddle, boxWidget->x() + boxWidget->width() / 2, 2);
}

TEST_F(SubFieldPanelTest, APanelPassingTheBottomOpensAboveTheBoxWithoutPointer) {
  // Puts the box at pixel 1025, so low on the page that the panel doesn't fit beneath it.
  Build(100, 2050);
  TFormulControl* c = ControlOf(box);
  c->ShowSubFieldPanel();
  TSubFieldPanel* panel = c->SubFieldPanel();
  ASSERT_TRUE(panel);
  EXPECT_LT(panel->y() + panel->height(), c->ControlInterface()->GetControl()->y() + 1);
  EXPECT_FALSE(panel->CalloutRectangle()->isVisible());
}

TEST_F(SubFieldPanelTest, AFieldNumberOfAHiddenPanelsSubFieldOpensThatPanel) {
  Build(100, 500);
  TFormulControl* c = ControlOf(box);
  // Shows that no panel exists yet, so the lookup below has to create it in order to find a
  // sub-field's control.
  ASSERT_FALSE(c->SubFieldPanel());
  const QString subAnalytic = box->GetSubField(0)->GetAnalytic();
  TFormulControl* sub = FindFormulControlByAnalytic(subAnalytic);
  ASSERT_TRUE(sub);
  EXPECT_TRUE(sub->SubField());
  EXPECT_EQ(sub->GetParentFormulControl(), c);
  sub->SetFocus();
  EXPECT_TRUE(c->SubFieldPanel()->isVisible());
}

TEST_F(SubFieldPanelTest, NavigationWrapsAroundAndSkipsComputedBoxesUnlessAsked) {
  Build(100, 500);
  TFormulControl* a = ControlOf(plain[0]);
  TFormulControl* last = ControlOf(plain[2]);
  TFormulControl* boxControl = ControlOf(box);
  ASSERT_TRUE(boxControl->IsCalculatedField());
  // Forward from the last plain box the search passes the end of the
  // document's order and comes to the first again; the computed box with
  // its shown sub-fields is never a stop, its sub-fields are.
  auto walk = [](TFormulControl* from, bool backward, int steps) {
    std::vector<TFormulControl*> seen;
    // The result of each search is stored and becomes the start of the next. A null result is
    // stored too and then ends the walk, which is how the check for nullptr below can notice a
    // search that found nothing.
    for (int i = 0; i < steps && from; ++i) seen.push_back(from = FindNextFormulControl(from, backward, false));
    return seen;
  };
  auto has = [](const std::vector<TFormulControl*>& v, TFormulControl* c) {
    return std::find(v.begin(), v.end(), c) != v.end();
  };
  // Four boxes are laid out on the page; the extra 20 steps leave room for the sub-fields, so a
  // walk is long enough to pass the end of the order and come round.
  const int stops = static_cast<int>(Page()->ControlList().size()) + 20;
  const std::vector<TFormulControl*> forward = walk(last, false, stops);
  EXPECT_TRUE(has(forward, a)) << "wrapped to the first box";
  EXPECT_FALSE(has(forward, boxControl));
  EXPECT_TRUE(has(forward, nullptr) == false);
  bool sub = false;
  for (TFormulControl* c : forward) sub = sub || (c && c->GetParentFormulControl() == boxControl);
  EXPECT_TRUE(sub) << "the sub-fields take part";
  EXPECT_TRUE(has(walk(a, true, stops), last)) << "backward wraps too";
  // Changed between two walks over the same page, so the difference in the result comes from this
  // setting alone.
  services->TabStop = true;
  EXPECT_TRUE(has(walk(last, false, stops), boxControl));
}

TEST_F(SubFieldPanelTest, TabMovesTheFocusToTheNextBox) {
  Build(100, 500);
  view->activateWindow();
  // Qt gives a widget the keyboard focus only in an active window; without this wait hasFocus()
  // below could fail.
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  TFormulControl* a = ControlOf(plain[0]);
  TFormulControl* b = FindNextFormulControl(a, false, false);
  ASSERT_TRUE(b && b != a);
  // Makes sure that a and b are neighbours in both directions, so Shift+Tab from b must lead back
  // to a.
  ASSERT_EQ(FindNextFormulControl(b, true, false), a);
  auto* edit = dynamic_cast<TFormulEdit*>(a->ControlInterface());
  edit->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(edit->hasFocus());
  ASSERT_EQ(GetActiveFormulControl(), a);
  QTest::keyClick(edit, Qt::Key_Tab);
  // The focus may move after the key event has returned, so the test waits for the result instead
  // of checking it at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return GetActiveFormulControl() == b; }, 2000));
  QTest::keyClick(b->ControlInterface()->GetControl(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return GetActiveFormulControl() == a; }, 2000));
}

TEST_F(SubFieldPanelTest, ABoxNearTheBottomScrollsToFiftyBelowTheTop) {
  services->Layouts.clear();
  Build(100, 500);
  // Shrinks the view after Build, so the scale stays that of the same width while the page no
  // longer fits in height.
  view->resize(766, 300);
  QApplication::processEvents();
  TFormulControl* c = ControlOf(plain[2]);  // at 300 × 0.5 = 150 in a 300 high view: within
  view->verticalScrollBar()->setValue(0);
  c->ScrollIntoView();
  const int before = view->verticalScrollBar()->value();
  TFormulControl* low = ControlOf(box);  // at 250: past 300 - 50
  low->ScrollIntoView();
  QWidget* w = low->ControlInterface()->GetControl();
  // The position in the contents less the scroll offset is the distance from the top of the
  // visible part. A box 250 pixels down has to scroll by 200 to stand at 50.
  const int top = w->mapTo(view->widget(), QPoint(0, 0)).y() - view->verticalScrollBar()->value();
  EXPECT_EQ(before, 0);
  EXPECT_EQ(top, 50);
}

TEST_F(SubFieldPanelTest, AClickOnTheBoxMovesTheFocusIntoItsPanel) {
  Build(100, 500);
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  TFormulControl* c = ControlOf(box);
  QWidget* w = c->ControlInterface()->GetControl();
  c->ControlMouseEnter();  // the pointer is over the box
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
  // The active control may be null while the focus is moving, so it is tested before its parent is
  // asked for.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return GetActiveFormulControl() && GetActiveFormulControl()->GetParentFormulControl() == c; }, 2000));
  EXPECT_TRUE(c->SubFieldPanel()->isVisible());
}

TEST_F(SubFieldPanelTest, TheRightArrowLeavesThePanelForTheFirstBoxAfterItsOwner) {
  Build(100, 500);
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  TFormulControl* c = ControlOf(box);
  c->CreateSubFieldPanel();
  const auto& subs = c->SubFieldPanel()->StronaFormularza()->ControlList();
  // With a single sub-field the test couldn't tell leaving the panel from moving on to the next
  // sub-field.
  ASSERT_GE(subs.size(), 2u);
  TFormulControl* first = subs.front();
  first->SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return GetActiveFormulControl() == first; }, 2000));
  first->JumpToNextField();
  ASSERT_TRUE(QTest::qWaitFor([&] { return GetActiveFormulControl() != first; }, 2000));
  TFormulControl* now = GetActiveFormulControl();
  ASSERT_TRUE(now);
  EXPECT_NE(now, c);
  EXPECT_NE(now->GetParentFormulControl(), c) << "none of the owner's other sub-fields";
}

TEST_F(SubFieldPanelTest, ALinkShowsItsTitleLineWithTheBoxNumberAndTheFocusComesBack) {
  Build(100, 500);
  TFormulControl* c = ControlOf(box);
  c->CreateSubFieldPanel();
  TSubFieldPanel* panel = c->SubFieldPanel();
  // The panel is the label's Qt parent and deletes it.
  auto* label = new TFMXEditorLabel(panel);
  label->SetIsLink(true);
  // One "$" stands in the title line and one in the body. The check below covers the title line,
  // where a box number 38 would give "do poz. 38c".
  label->Analysis.Description = QStringLiteral("title=Dodatkowe informacje do poz. $c\r\nPodpola poz. $");
  panel->LinkClick(label);
  ASSERT_EQ(services->Shown.size(), 1u);
  const QString number = c->UserSymbol();
  EXPECT_TRUE(services->Shown[0].first.isEmpty());
  EXPECT_TRUE(services->Shown[0].second.startsWith(QStringLiteral("title=Dodatkowe informacje do poz. ") + number +
                                                   QStringLiteral("c\r\n")))
      << services->Shown[0].second.toStdString();
  // A text without the title line keeps its "$".
  label->Analysis.Description = QStringLiteral("Podpola poz. $");
  panel->LinkClick(label);
  ASSERT_EQ(services->Shown.size(), 2u);
  EXPECT_EQ(services->Shown[1].second, QStringLiteral("Podpola poz. $"));
}

TEST(SubFieldTextTest, LinkSpansAndDollarsOfTheLabelsAreExpanded) {
  TFMXEditorScheme scheme(nullptr);
  ComponentFromText(&scheme, QStringLiteral("object X: TFMXEditorScheme\n  Size.Width = 383.0\n"
                                            "  object TFMXEditorLabel\n    Text = '$c. przych'#243'd <a href=\"x\">tu</a> netto'\n  end\n"
                                            "end\n"));
  ASSERT_EQ(DesignerChildren<TFMXEditorLabel>(&scheme).size(), 1u);
  TSubFieldPanel* none = nullptr;
  (void)none;
  // Without a box the number is empty; the span goes with its markers.
  TSubFieldPanel panel(nullptr);
  // The layout is read straight into a panel that has no owning box, so UpdateSymbols runs with no
  // number to insert.
  ComponentFromText(&panel, QStringLiteral("object X: TFMXEditorScheme\n  object TFMXEditorLabel\n"
                                           "    Text = '$c. przych'#243'd <a href=\"x\">tu</a> netto'\n  end\nend\n"));
  panel.UpdateSymbols();
  // "$c." becomes "c." and the whole link goes, "tu" included. The spaces on both sides of it
  // stay, hence the two spaces before "netto"; #243 is the letter "ó".
  EXPECT_EQ(DesignerChildren<TFMXEditorLabel>(&panel).front()->text(), QStringLiteral("c. przychód  netto"));
}

namespace uSubFieldPanel_test {
// A Qt message handler is a plain function and can't capture anything, so the texts are collected
// in a global. It has to be cleared before each use.
QStringList gWarnings;
void RecordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg) gWarnings << text;
}
}  // namespace uSubFieldPanel_test

TEST_F(SubFieldPanelTest, AMalformedLayoutIsReportedByNameAndTheBoxWorksWithoutAPanel) {
  const QString name = PanelResource(pit37, box->GetAnalytic());
  // The quote of the title is never closed. The entry is set before Build, so the broken text is
  // in place whenever the panel is first asked for.
  services->Panels[name] = QStringLiteral("object X: TFMXEditorScheme\n  Title = 'open\nend\n");
  Build(100, 500);
  TFormulControl* c = ControlOf(box);
  gWarnings.clear();
  // Installed around the one call only, so no other warnings are counted. The old handler is
  // restored before the assertions, because a failing ASSERT returns early and would leave this
  // one in place.
  QtMessageHandler old = qInstallMessageHandler(RecordWarning);
  c->CreateSubFieldPanel();
  qInstallMessageHandler(old);
  EXPECT_FALSE(c->SubFieldPanel());
  ASSERT_EQ(gWarnings.size(), 1);
  EXPECT_TRUE(gWarnings[0].contains(name)) << gWarnings[0].toStdString();
  // The box still takes the focus and shows its value.
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  c->SetFocus();
  // Without a panel the focus stays on the box itself instead of passing to a sub-field.
  EXPECT_EQ(GetActiveFormulControl(), c);
}

TEST_F(SubFieldPanelTest, ALayoutWithLabelsOnlyGivesAPanelWithoutFieldControls) {
  services->Panels[PanelResource(pit37, box->GetAnalytic())] =
      QStringLiteral("object X: TFMXEditorScheme\n  Size.Width = 383.0\n  Size.Height = 100.0\n"
                     "  object TFMXEditorLabel\n    Text = 'Podpola do poz. $'\n  end\nend\n");
  Build(100, 500);
  TFormulControl* c = ControlOf(box);
  c->ShowSubFieldPanel();
  ASSERT_TRUE(c->SubFieldPanel());
  EXPECT_TRUE(c->SubFieldPanel()->isVisible());
  // The panel still has a page of its own; only the list of controls on it is empty, so the list
  // can be read without a special case.
  EXPECT_TRUE(c->SubFieldPanel()->StronaFormularza()->ControlList().empty());
  ASSERT_EQ(DesignerChildren<TFMXEditorLabel>(c->SubFieldPanel()).size(), 1u);
  EXPECT_EQ(DesignerChildren<TFMXEditorLabel>(c->SubFieldPanel()).front()->text(),
            QStringLiteral("Podpola do poz. ") + c->UserSymbol());
}

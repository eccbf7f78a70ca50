/*
 * Shows and edits the figures behind the additional child-relief refund, with the taxpayer and the
 * spouse side by side. One table, built on first use, drives both halves: the item makes one field
 * per row and the frame makes one control per row. When the frame receives an item, field i is
 * bound to control i, so the shared index ties model, field and widget together. The frame creates
 * its controls before laying them out, because the layout finds them by object name. A new
 * child-relief node makes the item discard its fields and build them again, in the same order.
 */
#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciDodatkowyZwrotFrame.h"

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include "formview/tooltip/uFormulTooltipWebBrowser.h"
#include "formview/uComponents.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using uZeznawikControls::TLabel;

namespace {

// Separates the paragraphs of the longer notes handed to SetAdditionalInfoLink.
const QString kCrLf = QStringLiteral("\r\n");
// Middle part of a person's field name, as in Podatnik + PIT36PIT37_ + PrzyslugKwRoznicy. The
// table and the layout code below both build names with it, so they stay in step; the getter names
// in the macro spell the same text out separately.
const QString kPrefix = QStringLiteral("PIT36PIT37_");
// Names of the two rows that hold the choice of method. They begin with Podatnik although the rows
// belong to neither person (kdUndef). Field() of the item is asked with these names, while
// Control() of the frame needs the different ControlName given in the table.
const QString kPrzezProgram = QStringLiteral("PodatnikPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzezProgram");
const QString kSamodzielnie = QStringLiteral("PodatnikPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzielnie");

using TGetter = TIntf<IZezField> (*)(IUlgaNaDzieciPodatnik&);
// Describes one field without saying whose it is. The same entry serves the taxpayer and the
// spouse, since Get takes whichever person's interface it is handed.
struct TOsobaPole {
  const char* Suffix;
  TGetter Get;
  bool CheckBox;
};

// The field's name and its getter come from the same token, so the two cannot drift apart. The
// lambda captures nothing and so converts to the plain function pointer TGetter, and the explicit
// TIntf<IZezField> gives it the return type that pointer demands.
#define KOLTAR_POLE(name, box) \
  {#name, [](IUlgaNaDzieciPodatnik& p) { return TIntf<IZezField>(p.GetPIT36PIT37_##name()); }, box}
// One person's fields in creation order; the method of the settlement goes
// after the first eleven of the taxpayer's.
const TOsobaPole kOsobaPola[] = {
    KOLTAR_POLE(SkladNaUbezpSpoleczIZdrow, false),
    KOLTAR_POLE(ppSkladNaUbezpSpoleczIZdrowTak, true),
    KOLTAR_POLE(ppSkladNaUbezpSpoleczIZdrowNie, true),
    KOLTAR_POLE(ppSkladNaUbezpSpoleczPIT36PIT37, false),
    KOLTAR_POLE(ppSkladNaUbezpSpoleczPIT36L, false),
    KOLTAR_POLE(ppSkladNaUbezpSpoleczPIT28, false),
    KOLTAR_POLE(ppSkladNaUbezpZdrowPIT36PIT37, false),
    KOLTAR_POLE(ppSkladNaUbezpZdrowPIT36L, false),
    KOLTAR_POLE(ppSkladNaUbezpZdrowPIT28, false),
    KOLTAR_POLE(ppSkladNaUbezpZdrowPIT16A, false),
    KOLTAR_POLE(ppSkladNaUbezpZdrowPIT19A, false),
    KOLTAR_POLE(RoznicaKwPrzyslOdliczAKwOdliczWZeznPod, false),
    KOLTAR_POLE(ppPrzyslugKwRoznicy, false),
    KOLTAR_POLE(PrzyslugKwRoznicy, false),
};
#undef KOLTAR_POLE
// Counts entries of kOsobaPola, from SkladNaUbezpSpoleczIZdrow to ppSkladNaUbezpZdrowPIT19A. An
// entry added to or removed from that stretch needs this number changed too, or the method rows
// land in another place.
constexpr int kPrzedSposobem = 11;

}  // namespace

// Joins the per-person entries and the two method rows into one flat list: 14 entries for each of
// two persons plus 2 makes 30 rows. Taxpayer rows take indexes 0 to 10 and 13 to 15, the method
// rows 11 and 12, and the spouse's 16 to 29. The list is a function-local static, so it is built
// once and the returned reference stays valid for later callers.
const std::vector<TUlgaNaDzieciDodatkowyZwrotPole>& UlgaNaDzieciDodatkowyZwrotPola() {
  static const std::vector<TUlgaNaDzieciDodatkowyZwrotPole> pola = [] {
    std::vector<TUlgaNaDzieciDodatkowyZwrotPole> v;
    for (TKogoDane k : {kdPod, kdMal}) {
      const QString osoba = k == kdPod ? QStringLiteral("Podatnik") : QStringLiteral("Malzonek");
      for (int i = 0; i < static_cast<int>(std::size(kOsobaPola)); ++i) {
        // The test on kdPod keeps the method rows from being added again on the spouse's pass.
        // They go in just before entry 11, RoznicaKwPrzyslOdliczAKwOdliczWZeznPod, is added for
        // the taxpayer.
        if (k == kdPod && i == kPrzedSposobem) {
          v.push_back({kPrzezProgram, QStringLiteral("FPodatnikPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzezProgr"),
                       kdUndef,
                       [](IUlgaNaDzieci& u) {
                         // These rows read straight from the relief and not from a person, so they
                         // need no spouse or taxpayer object. The getter is spelled PrzeProgram in
                         // the model, unlike the row's name.
                         return TIntf<IZezField>(u.GetPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram());
                       },
                       true});
          v.push_back({kSamodzielnie, QStringLiteral("FPodatnikPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzieln"),
                       kdUndef,
                       [](IUlgaNaDzieci& u) {
                         return TIntf<IZezField>(u.GetPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzielnie());
                       },
                       true});
        }
        const TOsobaPole& p = kOsobaPola[i];
        // For a person's field the same string serves as Name and ControlName, so the item and the
        // frame can be asked with one spelling.
        const QString name = osoba + kPrefix + QLatin1String(p.Suffix);
        TGetter get = p.Get;
        v.push_back({name, name, k,
                     [k, get](IUlgaNaDzieci& u) {
                       TIntf<IUlgaNaDzieciPodatnik> o = k == kdMal ? u.GetMalzonek() : u.GetPodatnik();
                       // A relief without that person's object gives an empty field interface
                       // instead of a call through null. The row itself remains, which keeps the
                       // indexes intact.
                       return o ? get(*o) : TIntf<IZezField>();
                     },
                     p.CheckBox});
      }
    }
    return v;
  }();
  return pola;
}

// --- item ---------------------------------------------------------------------------------------------

TUlgaNaDzieciZeznawikDodatkowyZwrotItem::TUlgaNaDzieciZeznawikDodatkowyZwrotItem(TZeznawikBaseClass* Owner,
                                                                                 const TIntf<IZezNode>& Node)
    : TZeznawikItem(Owner, Node), FUlgaNaDzieci(Supports<IUlgaNaDzieci>(Node)) {}

// Builds the fields afresh from the node now held. clear() drops just the pointers and deletes
// nothing, so an earlier set has to be destroyed by the caller, as AssignIntf() does.
void TUlgaNaDzieciZeznawikDodatkowyZwrotItem::CreateFields() {
  FFields.clear();
  FUlgaNaDzieci = Supports<IUlgaNaDzieci>(ZezNode());
  for (const TUlgaNaDzieciDodatkowyZwrotPole& p : UlgaNaDzieciDodatkowyZwrotPola()) {
    // A field is made even when there is no relief to read from. Skipping one would shift the
    // later fields against the table, and Field() and the frame would then pair them with the
    // wrong rows.
    TZeznawikField* f = Make<TZeznawikField>(this, FUlgaNaDzieci ? p.Model(*FUlgaNaDzieci) : TIntf<IZezField>());
    // Taxpayer rows and the two method rows are left with the person that a new field starts with.
    if (p.Kogo == kdMal) f->SetKogo(kdMal);
    FFields.push_back(f);
  }
}

// A node that does not support IUlgaNaDzieci is ignored, and the item keeps its present node and
// fields.
void TUlgaNaDzieciZeznawikDodatkowyZwrotItem::AssignIntf(const TIntf<IZezNode>& Node) {
  if (!Supports<IUlgaNaDzieci>(Node)) return;
  TZeznawikItem::AssignIntf(Node);
  // FFields still holds the old pointers after this call, and CreateFields() clears them as its
  // first step. Nothing should read the fields between the two.
  DestroyFields();
  CreateFields();
}

// The field pointers are dropped before the base class lets go of the node. From then on Field()
// finds nothing and a frame binding this item gets nullptr for its controls.
void TUlgaNaDzieciZeznawikDodatkowyZwrotItem::RemoveIntf() {
  FFields.clear();
  TZeznawikItem::RemoveIntf();
  FUlgaNaDzieci.reset();
}

// Finds the row by Name and returns the field at the same index. The second bound covers the time
// when FFields is empty, after RemoveIntf() or before CreateFields(), and the answer is then
// nullptr.
TZeznawikField* TUlgaNaDzieciZeznawikDodatkowyZwrotItem::Field(const QString& Name) const {
  const auto& pola = UlgaNaDzieciDodatkowyZwrotPola();
  for (std::size_t i = 0; i < pola.size() && i < FFields.size(); ++i)
    if (pola[i].Name == Name) return FFields[i];
  return nullptr;
}

// Hands out a factory, not a frame: the caller decides when a frame is created and under which
// parent.
TZeznawikFrameClass TUlgaNaDzieciZeznawikDodatkowyZwrotItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikUlgaNaDzieciDodatkowyZwrotFrame(Parent); };
}

QString TUlgaNaDzieciZeznawikDodatkowyZwrotItem::GetCaption() {
  return QStringLiteral("Dodatkowy zwrot z tytułu ulgi na dzieci");
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikUlgaNaDzieciDodatkowyZwrotFrame::TZeznawikUlgaNaDzieciDodatkowyZwrotFrame(QWidget* Parent)
    : TZeznawikBaseFrame(Parent) {
  resize(640, 560);
  FBody = new QWidget(this);
  // Four columns: caption, link to a longer note, taxpayer, spouse. Column 0 alone has a stretch
  // factor, so it takes the spare width.
  auto* g = new QGridLayout(FBody);
  g->setContentsMargins(10, 5, 10, 5);
  g->setVerticalSpacing(3);
  g->setColumnStretch(0, 1);

  const auto& pola = UlgaNaDzieciDodatkowyZwrotPola();
  // The vector has the table's size and order, which ZeznawikItemChanged() relies on. It is filled
  // completely before the first call of Control() below. Creation order is also Qt's default tab
  // order, so focus runs through the taxpayer's controls and then the spouse's.
  FControls.resize(pola.size(), nullptr);
  for (std::size_t i = 0; i < pola.size(); ++i) {
    QWidget* w = nullptr;
    if (pola[i].CheckBox) w = new TCheckBox(FBody);
    else {
      auto* e = new TEdit(FBody);
      e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      w = e;
    }
    w->setObjectName(pola[i].ControlName);
    // Tags count from 1: the first row has Tag 1, the two method boxes at indexes 11 and 12 have
    // 12 and 13, and the last row has 30.
    w->setProperty("Tag", static_cast<int>(i) + 1);
    FControls[i] = w;
  }
  auto control = [this](const QString& Name) { return Control(Name); };
  // Makes the short link shown beside a caption; the long text goes along as its additional info.
  // The label is only created here, and the caller places it in a layout.
  auto info = [&](const char* Name, const QString& Text) {
    auto* l = new TLabel(FBody);
    l->setObjectName(QLatin1String(Name));
    // With plain text Qt shows the > as it is and does not try to detect markup in the caption.
    l->setTextFormat(Qt::PlainText);
    l->setText(QStringLiteral("więcej >"));
    l->SetAdditionalInfoLink(Text);
    return l;
  };
  int row = 0;
  // Adds one row and moves on to the next, so code that wants to add to the row just made must use
  // row - 1. An empty Suffix leaves columns 2 and 3 free for the caller to fill. A Suffix that is
  // given must be one from kOsobaPola, since both persons' controls are looked up by it.
  auto line = [&](const char* Name, const QString& Caption, TLabel* Info, const QString& Suffix, bool Indent = true) {
    QLabel* l = ZeznawikPlainLabel(Caption, FBody, false, true);
    l->setObjectName(QLatin1String(Name));
    if (Indent) l->setContentsMargins(15, 0, 0, 0);
    g->addWidget(l, row, 0);
    if (Info) g->addWidget(Info, row, 1);
    if (!Suffix.isEmpty()) {
      g->addWidget(control(QStringLiteral("Podatnik") + kPrefix + Suffix), row, 2);
      g->addWidget(control(QStringLiteral("Malzonek") + kPrefix + Suffix), row, 3);
    }
    ++row;
    return l;
  };

  // The heading with its note and the help button.
  auto* head = new QHBoxLayout;
  QLabel* label30 = ZeznawikPlainLabel(QStringLiteral("Dodatkowy zwrot z tytułu ulgi na dzieci"), FBody, true, true);
  label30->setObjectName(QStringLiteral("Label30"));
  head->addWidget(label30);
  head->addWidget(info("Label31",
                       QStringList{QStringLiteral("Dodatkowy zwrot z tyt. ulgi na dzieci dotyczy podatnika, któremu zabraknie "
                                                  "podatku do odliczenia pełnej kwoty przysługującej ulgi. Podatnik ma wówczas "
                                                  "prawo do otrzymania kwoty niewykorzystanej ulgi (tzn. kwoty będącej różnicą "
                                                  "między kwotą przysługującego odliczenia a kwotą odliczoną w zeznaniu "
                                                  "podatkowym)."),
                                   QStringLiteral("Przysługująca kwota niewykorzystanej ulgi jest LIMITOWANA, nie może ona "
                                                  "przekroczyć łącznej kwoty składek zapłaconych przez podatnika na "
                                                  "ubezpieczenia społeczne i zdrowotne, które podlegają odliczeniu (wykazanych "
                                                  "przez płatnika lub samodzielnie wpłaconych do ZUS lub do zagranicznych "
                                                  "systemów ubezpieczeń)."),
                                   QStringLiteral("LIMIT ten nie uwzględnia składek:"),
                                   QStringLiteral("- odliczonych w zeznaniu PIT-28,"),
                                   QStringLiteral("- odliczonych w zeznaniu PIT-36L,"),
                                   QStringLiteral("- wykazanych jako odliczone w zeznaniu PIT-16A lub PIT-19A."), QString(),
                                   QStringLiteral("Jeżeli ulga na dzieci przysługuje obojgu rodzicom, opiekunom prawnym dziecka "
                                                  "lub rodzicom zastępczym, którzy pozostawali w związku małżeńskim przez cały "
                                                  "rok podatkowy, zwrot niewykorzystanej ulgi jest limitowany łączną kwotą "
                                                  "składek na ubezpieczenia społeczne i zdrowotne małżonków, które podlegają "
                                                  "odliczeniu.")}
                           .join(kCrLf)));
  // The stretch takes the free space, which pushes the help button to the right edge.
  head->addStretch(1);
  HelpButton1 = new uZeznawikControls::TSpeedButton(FBody);
  HelpButton1->setObjectName(QStringLiteral("HelpButton1"));
  HelpButton1->SetHint(QStringLiteral("Pomoc"));
  const QImage help = FormViewIcon(QStringLiteral("Help"));
  // Without an icon the button falls back to a question mark, so it is not left blank.
  if (!help.isNull()) HelpButton1->AssignBitmap(help);
  else HelpButton1->setText(QStringLiteral("?"));
  HelpButton1->OnClick = [this] { HelpButton1Click(); };
  head->addWidget(HelpButton1);
  // The heading spans the four columns in row 0; the rows made by line() start at 1.
  g->addLayout(head, row++, 0, 1, 4);

  line("Label32",
       QStringLiteral("Składki na ubezpieczenia społeczne i zdrowotne (do których limitowany jest przysługujący zwrot)"),
       nullptr, QString(), false)
      ->setFont(label30->font());
  // line() has already moved on, here from 1 to 2. Stepping back puts the two column headings in
  // row 1 beside Label32, and the increment after them restores the count.
  --row;
  Label13 = ZeznawikPlainLabel(QStringLiteral("Podatnik"), FBody, true, true);
  Label13->setObjectName(QStringLiteral("Label13"));
  Label14 = ZeznawikPlainLabel(QStringLiteral("Małżonek"), FBody, true, true);
  Label14->setObjectName(QStringLiteral("Label14"));
  g->addWidget(Label13, row, 2);
  g->addWidget(Label14, row, 3);
  ++row;

  // The program computes the contributions: Tak and Nie of each person.
  line("Label2", QStringLiteral("Czy program ma obliczyć wartości składek?"),
       info("Label20", QStringLiteral("Czy program ma obliczyć wartości składek na ubezpieczenia społeczne i zdrowotne (na "
                                      "podstawie utworzonych formularzy w tym rozliczeniu)?")),
       QString());
  for (int o = 0; o < 2; ++o) {
    const QString osoba = o == 0 ? QStringLiteral("Podatnik") : QStringLiteral("Malzonek");
    auto* pair = new QHBoxLayout;
    for (const char* s : {"Tak", "Nie"}) {
      // The suffix doubles as the caption, Tak or Nie. The cast relies on these rows being marked
      // as check boxes in the table.
      auto* b = static_cast<TCheckBox*>(control(osoba + kPrefix + QStringLiteral("ppSkladNaUbezpSpoleczIZdrow") + QLatin1String(s)));
      b->setText(QLatin1String(s));
      pair->addWidget(b);
    }
    // Person 0 goes to column 2 and person 1 to column 3, under the headings Podatnik and
    // Małżonek.
    g->addLayout(pair, row - 1, 2 + o);
  }
  line("Label3", QStringLiteral("Składki na ubezpieczenia społeczne z:"), nullptr, QString(), false);
  line("Label4", QStringLiteral("PIT-36 / PIT-37"),
       info("Label22", QStringLiteral("Składki na ubezpieczenia społeczne wykazane w zeznaniu PIT-36 / PIT-37")),
       QStringLiteral("ppSkladNaUbezpSpoleczPIT36PIT37"));
  line("Label5", QStringLiteral("PIT-36L"),
       info("Label23", QStringLiteral("Składki na ubezpieczenia społeczne wykazane w zeznaniu PIT-36L pomniejszone o składki "
                                      "odliczone")),
       QStringLiteral("ppSkladNaUbezpSpoleczPIT36L"));
  line("Label6", QStringLiteral("PIT-28"),
       info("Label24", QStringLiteral("Składki na ubezpieczenia społeczne wykazane w zeznaniu PIT-28 pomniejszone o składki "
                                      "odliczone")),
       QStringLiteral("ppSkladNaUbezpSpoleczPIT28"));
  line("Label7", QStringLiteral("Składki na ubezpieczenia zdrowotne z:"), nullptr, QString(), false);
  line("Label8", QStringLiteral("PIT-36 / PIT-37"),
       info("Label25", QStringLiteral("Składki na ubezpieczenie zdrowotne wykazane w zeznaniu PIT-36 / PIT-37")),
       QStringLiteral("ppSkladNaUbezpZdrowPIT36PIT37"));
  line("Label9", QStringLiteral("PIT-36L"),
       info("Label26", QStringLiteral("Składki na ubezpieczenie zdrowotne wykazane w zeznaniu PIT-36L pomniejszone o składki "
                                      "odliczone")),
       QStringLiteral("ppSkladNaUbezpZdrowPIT36L"));
  line("Label10", QStringLiteral("PIT-28"),
       info("Label27", QStringLiteral("Składki na ubezpieczenie zdrowotne wykazane w zeznaniu PIT-28 pomniejszone o składki "
                                      "odliczone")),
       QStringLiteral("ppSkladNaUbezpZdrowPIT28"));
  line("Label11", QStringLiteral("PIT-16A"),
       info("Label28", QStringLiteral("Składki na ubezpieczenie zdrowotne wykazane w zeznaniu PIT-16A pomniejszone o składki "
                                      "wykazane jako odliczone")),
       QStringLiteral("ppSkladNaUbezpZdrowPIT16A"));
  line("Label12", QStringLiteral("PIT-19A"),
       info("Label29", QStringLiteral("Składki na ubezpieczenie zdrowotne (dot. PIT-19A) zapłacone a nieodliczone od "
                                      "ryczałtu")),
       QStringLiteral("ppSkladNaUbezpZdrowPIT19A"));
  // The total is the first entry of kOsobaPola but stands below its parts on screen. Rows are
  // placed by name, so the screen order can differ from the table without disturbing the binding.
  line("Label1", QStringLiteral("RAZEM"), nullptr, QStringLiteral("SkladNaUbezpSpoleczIZdrow"), false);

  line("Label15",
       QStringLiteral("Przysługująca kwota niewykorzystanej (nieodliczonej w całości od podatku) ulgi na dzieci"), nullptr,
       QString(), false)
      ->setFont(label30->font());
  line("Label16", QStringLiteral("Sposób obliczenia poniższych kwot"),
       info("Label33",
            QStringLiteral("Wybierz \"przez program\", jeśli kwoty poniżej będą obliczone automatycznie na podstawie danych z "
                           "dołączonego(-ych) załącznika(-ów) - dotyczy sytuacji gdy oboje małżonkowie byli rodzicami, "
                           "opiekunami prawnymi, rodzicami zastępczymi wszystkich dzieci wymienionych w części E na PIT/O "
                           "przez cały rok podatkowy i pozostawali w związku małżeńskim przez cały rok podatkowy (także w "
                           "sytuacji gdy podatnik zawarł związek małżeński przed rozpoczęciem roku podatkowego a jego "
                           "małżonek zmarł w trakcie roku podatkowego).") +
                kCrLf +
                QStringLiteral("Wybierz \"samodzielnie\", jeśli kwoty poniżej będą obliczone samodzielnie - dotyczy "
                               "pozostałych sytuacji.")),
       QString());
  {
    auto* pair = new QHBoxLayout;
    // These two boxes are found by their ControlName, with the leading F and the shortened ending.
    // The literals must match the table exactly, because Control() answers nullptr for another
    // spelling.
    auto* program = static_cast<TCheckBox*>(control(QStringLiteral("FPodatnikPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzezProgr")));
    auto* sam = static_cast<TCheckBox*>(control(QStringLiteral("FPodatnikPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzieln")));
    program->setText(QStringLiteral("przez program"));
    sam->setText(QStringLiteral("samodzielnie"));
    pair->addWidget(program);
    pair->addWidget(sam);
    pair->addStretch(1);
    // There is one choice for the whole settlement, so the pair spans both persons' columns.
    g->addLayout(pair, row - 1, 2, 1, 2);
  }
  line("Label17", QStringLiteral("Kwota niewykorzystanej ulgi"),
       info("Label34", QStringLiteral("Kwota niewykorzystanej ulgi (tj. różnica między kwotą przysługującego odliczenia a "
                                      "kwotą odliczoną w zeznaniu podatkowym).")),
       QStringLiteral("RoznicaKwPrzyslOdliczAKwOdliczWZeznPod"));
  line("Label18", QStringLiteral("Przysługująca kwota różnicy z odrębnego PIT-36 / PIT-37 współmałżonka "),
       info("Label35",
            QStringLiteral("Przysługująca kwota różnicy z odrębnego PIT-36 / PIT-37 współmałżonka (tj. przysługująca kwota "
                           "różnicy wykazana przez współmałżonka w odrębnym PIT-36 / PIT-37 w poz. 208 / 134; pole "
                           "wypełniane jeśli jako sposób obliczenia kwot dot. niewykorzystanej ulgi na dzieci wybrano "
                           "\"przez program\").")),
       QStringLiteral("ppPrzyslugKwRoznicy"));
  line("Label19", QStringLiteral("Przysługująca kwota różnicy"),
       info("Label36", QStringLiteral("Przysługująca kwota różnicy tj. kwota niewykorzystanej (nieodliczonej) ulgi na dzieci "
                                      "ograniczona do wysokości składek na ubezpieczenie społeczne i zdrowotne.")),
       QStringLiteral("PrzyslugKwRoznicy"));
  UpdateHeight();
}

// Gives nullptr when the frame has no item or holds one of another class.
TUlgaNaDzieciZeznawikDodatkowyZwrotItem* TZeznawikUlgaNaDzieciDodatkowyZwrotFrame::Item() const {
  return dynamic_cast<TUlgaNaDzieciZeznawikDodatkowyZwrotItem*>(ZeznawikItem());
}

// Compares with the object name, which is the row's ControlName. For a person's field that equals
// the field name, but the two method boxes need the name beginning with F.
QWidget* TZeznawikUlgaNaDzieciDodatkowyZwrotFrame::Control(const QString& Name) const {
  for (QWidget* w : FControls)
    if (w->objectName() == Name) return w;
  return nullptr;
}

// Connects the controls to the fields of the item just set. The constructor has already made the
// controls, so changing the item rebinds them and creates nothing.
void TZeznawikUlgaNaDzieciDodatkowyZwrotFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TUlgaNaDzieciZeznawikDodatkowyZwrotItem* item = Item();
  if (item) {
    // The top bar is hidden when the item says its form is shown modally.
    TopBar()->setVisible(!item->ShowModalForm());
    // Taxpayer first, then the spouse's column (the creation order).
    const auto& fields = item->Fields();
    for (std::size_t i = 0; i < FControls.size(); ++i) {
      // An item whose fields are not built yet has fewer fields than there are controls. The
      // surplus controls are given nullptr, which keeps the index within the vector.
      TZeznawikField* f = i < fields.size() ? fields[i] : nullptr;
      // FControls stores plain QWidget pointers, so the concrete class decides which
      // SetZeznawikField() is called.
      if (auto* e = dynamic_cast<TEdit*>(FControls[i])) e->SetZeznawikField(f);
      else if (auto* b = dynamic_cast<TCheckBox*>(FControls[i])) b->SetZeznawikField(f);
    }
  }
  UpdateHeight();
}

// The text contains anchor tags, so it needs a viewer that understands HTML; HelpButton1Click()
// passes it to the browser tooltip. Being static, it can be read without a frame.
QString TZeznawikUlgaNaDzieciDodatkowyZwrotFrame::HelpText() {
  return QStringLiteral("Należy wpisać kwotę składek, o których mowa w ") +
         QStringLiteral("<a href=\"art. 26 ust. 1 pkt 2 i 2a\">{A8BDD78D-472E-4441-8586-FF3C053DB98E}</a>") +
         QStringLiteral(" oraz ") +
         QStringLiteral("<a href=\"art. 27b ust. 1 i 2 ustawy\">{A1920FF4-5FCF-4A79-A3BA-50BB602405DE}</a>") +
         QStringLiteral(", tj. zapłaconych w roku podatkowym i podlegających odliczeniu (wykazanych przez płatnika lub "
                        "samodzielnie wpłaconych do ZUS lub zagranicznych systemów ubezpieczeń), pomniejszonych o składki "
                        "odliczone w PIT-36L, PIT-28 lub wykazane jako odliczone w PIT-16A lub PIT-19A. W przypadku obojga "
                        "rodziców, opiekunów prawnych dziecka, rodziców zastępczych, którzy pozostają w związku małżeńskim "
                        "przez cały rok podatkowy, należy wypełnić zarówno poz. dotyczące składek podatnika jak i małżonka. "
                        "Zasada ta obejmuje również podatnika, który zawarł związek małżeński przed rozpoczęciem roku "
                        "podatkowego, a jego małżonek zmarł w trakcie roku podatkowego.");
}

void TZeznawikUlgaNaDzieciDodatkowyZwrotFrame::HelpButton1Click() {
  ShowWebBrowserTooltip(QStringLiteral("Pomoc"), HelpText());
}

// The constructor calls this too, once the rows are in place; a virtual call made there runs this
// class's version.
void TZeznawikUlgaNaDzieciDodatkowyZwrotFrame::UpdateHeight() {
  FitBody(FBody);
}

// FBody is placed by hand and not by a layout of the frame, so it has to be positioned again after
// each change of size.
void TZeznawikUlgaNaDzieciDodatkowyZwrotFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  PlaceBody(FBody);
}

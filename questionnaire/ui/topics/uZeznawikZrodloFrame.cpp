#include "questionnaire/ui/topics/uZeznawikZrodloFrame.h"

#include "questionnaire/ui/topics/uZeznawikEmeryturaFrame.h"
#include "questionnaire/ui/topics/uZeznawikInneZrodlaFrame.h"
#include "questionnaire/ui/topics/uZeznawikOdplatneZbycieRzeczyFrame.h"
#include "questionnaire/ui/topics/uZeznawikPrawaAutorskieFrame.h"
#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include "formview/uColorUtils.h"
#include "formview/uComponents.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace uZeznawikControls;

namespace {

// A rectangle painted with the standard light gradient.
class TGradientRectangle : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), SetDefaultGradient());
  }
};

QLabel* Caption(const QString& Text, QWidget* Parent, bool Bold = false) {
  auto* l = new QLabel(Text, Parent);
  l->setTextFormat(Qt::PlainText);
  if (Bold) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}

// A button filling a gradient rectangle, its caption in labels of its own.
uZeznawikControls::TSpeedButton* RectangleButton(QWidget* Parent, QWidget*& Rectangle, const QString& Name,
                              std::initializer_list<std::pair<QString, QColor>> Lines) {
  Rectangle = new TGradientRectangle(Parent);
  Rectangle->setFixedSize(90, 30);
  auto* outer = new QVBoxLayout(Rectangle);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* b = new uZeznawikControls::TSpeedButton(Rectangle);
  b->setObjectName(Name);
  b->setAutoRaise(true);
  b->setCursor(Qt::PointingHandCursor);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* inner = new QVBoxLayout(b);
  inner->setContentsMargins(2, 0, 2, 0);
  inner->setSpacing(0);
  for (const auto& [text, color] : Lines) {
    QLabel* l = Caption(text, b);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    inner->addWidget(l);
  }
  outer->addWidget(b);
  return b;
}

}  // namespace

// --- item ---------------------------------------------------------------------------------------------

TZeznawikZrodloItem::~TZeznawikZrodloItem() {
  if (Kraj) Kraj->RemoveOnUpdate(this);
}

void TZeznawikZrodloItem::ClearFieldRefs() { Kraj = nullptr; }

void TZeznawikZrodloItem::RemoveIntf() {
  ClearFieldRefs();
  TZeznawikTopicItem::RemoveIntf();
}

void TZeznawikZrodloItem::SetKraj(TZeznawikField* Field) {
  FZagranica = true;
  Kraj = Field;
  WatchZagranicaKraj(this, Kraj);
}

QString TZeznawikZrodloItem::GetTreeItemCaption() {
  return FZagranica ? ZagranicaTreeItemCaption(this, Kraj) : TZeznawikTopicItem::GetTreeItemCaption();
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikZrodloFrame::TZeznawikZrodloFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  resize(680, 200);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 4);
  body->setSpacing(4);
}

TZeznawikZrodloFrame::~TZeznawikZrodloFrame() = default;

TZeznawikZrodloItem* TZeznawikZrodloFrame::ZrodloItem() const {
  return dynamic_cast<TZeznawikZrodloItem*>(ZeznawikItem());
}

bool TZeznawikZrodloFrame::Zagranica() const {
  TZeznawikZrodloItem* item = ZrodloItem();
  return item && item->Zagranica();
}

QWidget* TZeznawikZrodloFrame::MakeZagranica(QWidget* Parent) {
  auto* w = new QWidget(Parent);
  w->setFixedHeight(59);
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 2, 0, 2);
  g->setHorizontalSpacing(10);
  g->setVerticalSpacing(2);
  g->addWidget(Caption(QStringLiteral("Kraj"), w, true), 0, 0);
  Kraj = new TEdit(w);
  Kraj->setObjectName(QStringLiteral("Kraj"));
  Kraj->setFixedWidth(200);
  Kraj->ZeznawikControl()->CountryWidthoutPolskaListEnabled = true;
  g->addWidget(Kraj, 1, 0);

  auto* head = new QHBoxLayout;
  head->setSpacing(4);
  head->addWidget(Caption(QStringLiteral("Metoda unikania podwójnego opodatkowania "), w, true));
  LabelUnikaniePomoc = new TLabel(w);
  LabelUnikaniePomoc->setObjectName(QStringLiteral("LabelUnikaniePomoc"));
  LabelUnikaniePomoc->setText(QStringLiteral("Pomoc w wyborze >"));
  LabelUnikaniePomoc->AddHelpMenu(htResourceHTML2, QStringLiteral("O unikaniu podwójnego opodatkowania"),
                                  QStringLiteral("UmowyOUnikaniu_ZIP"), QStringLiteral("IndexUPO.html"));
  head->addWidget(LabelUnikaniePomoc);
  MetodaHelpButton = MakeHelpButton(w, QStringLiteral("{5C9D92AB-BCD9-419f-B411-E7FC3C598C6A}"));
  head->addWidget(MetodaHelpButton);
  head->addStretch(1);
  g->addLayout(head, 0, 1);

  auto* methods = new QHBoxLayout;
  methods->setSpacing(10);
  Proporcja = new TCheckBox(w);
  Proporcja->setObjectName(QStringLiteral("Proporcja"));
  Proporcja->setText(QStringLiteral("Odliczenia proporcjonalnego"));
  Progresja = new TCheckBox(w);
  Progresja->setObjectName(QStringLiteral("Progresja"));
  Progresja->setText(QStringLiteral("Wyłączenia z progresją"));
  methods->addWidget(Proporcja);
  methods->addWidget(Progresja);
  methods->addStretch(1);
  g->addLayout(methods, 1, 1);
  g->setColumnStretch(1, 1);

  // Ticking a method changes which controls the topic shows.
  Proporcja->OnChange = [this](TCheckBox*) { UpdateSize(); };
  Progresja->OnChange = [this](TCheckBox*) { UpdateSize(); };
  FZagranicaChecks = std::make_unique<TZeznawikZagranica>(this, Kraj, Proporcja, Progresja);
  return w;
}

QWidget* TZeznawikZrodloFrame::MakePodatek(QWidget* Parent, TEdit*& Edit, QLabel*& Label, TLabel*& Link) {
  auto* w = new QWidget(Parent);
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  Label = Caption(QStringLiteral("Podatek zapłacony za granicą od dochodów, o których mowa w"), w);
  Label->setWordWrap(true);
  v->addWidget(Label);
  Link = new TLabel(w);
  Link->setObjectName(QStringLiteral("PodatekLink"));
  Link->setText(QStringLiteral("art. 27 ust. 9 i 9a ustawy"));
  Link->AddHelpMenu(htPodstawaPrawna, QStringLiteral("Podstawa prawna"),
                    QStringLiteral("{7332CB54-977A-429C-AA01-CE33B9E84448}"));
  v->addWidget(Link);
  Edit = new TEdit(w);
  Edit->setObjectName(QStringLiteral("Podatek"));
  v->addWidget(Edit);
  v->addStretch(1);
  return w;
}

TZeznawikZrodloFrame::TSpeedButton* TZeznawikZrodloFrame::MakeSkladkiButton(QWidget* Parent, QWidget*& Rectangle) {
  TSpeedButton* b = RectangleButton(Parent, Rectangle, QStringLiteral("Skladki"),
                                    {{QStringLiteral("Składki"), QColor(Qt::black)},
                                     {QStringLiteral("ZUS / KRUS"), QColor(0x00, 0x80, 0x00)}});
  b->OnClick = [this] { SkladkiClick(); };
  return b;
}

TZeznawikZrodloFrame::TSpeedButton* TZeznawikZrodloFrame::MakeZaliczkiButton(QWidget* Parent, QWidget*& Rectangle) {
  return RectangleButton(Parent, Rectangle, QStringLiteral("Zaliczki"), {{QStringLiteral("Zaliczki"), QColor(Qt::black)}});
}

TZeznawikZrodloFrame::TSpeedButton* TZeznawikZrodloFrame::MakeHelpButton(QWidget* Parent, const QString& Analytic) {
  auto* b = new TSpeedButton(Parent);
  b->setText(QStringLiteral("H"));
  b->AddHelpMenu(htPlikiPomocy, QStringLiteral("Dodatkowe informacje"), Analytic);
  const QImage info = FormViewIcon(QStringLiteral("Info"));
  if (!info.isNull()) b->AssignBitmap(info);
  b->SetHint(QStringLiteral("Pomoc merytoryczna"));
  return b;
}

void TZeznawikZrodloFrame::BindZagranica(TZeznawikField* KrajField, TZeznawikField* ProporcjaField,
                                         TZeznawikField* ProgresjaField) {
  if (!Kraj) return;
  Kraj->SetZeznawikField(KrajField);
  Proporcja->SetZeznawikField(ProporcjaField);
  Progresja->SetZeznawikField(ProgresjaField);
}

bool TZeznawikZrodloFrame::ProporcjaChecked() const { return Proporcja && Proporcja->isChecked(); }

void TZeznawikZrodloFrame::SkladkiClick() {
  TZeznawikItem* item = ZeznawikItem();
  uZeznawik::TZeznawik* z = item ? item->Zeznawik() : nullptr;
  if (z) z->ShowSkladkiZUS(item, uZeznawik::TSkladkiZUSFocusType::Skala);
}

void TZeznawikZrodloFrame::PlaceBody(int BodyHeight) {
  const int top = TopBar()->isHidden() ? 0 : TopBar()->height();
  FBody->setGeometry(0, top, width(), BodyHeight);
  int h = top + BodyHeight;
  if (AcceptCancelContentVisible()) h += AcceptCancelContent()->height();
  if (height() != h) resize(width(), h);
}

void TZeznawikZrodloFrame::FinishCreate() {
  FAfterCreate = true;
  UpdateSize();
}

void TZeznawikZrodloFrame::AcceptButtonClick() {
  if (Zagranica() && FZagranicaChecks && !FZagranicaChecks->Check()) return;
  TZeznawikBaseFrame::AcceptButtonClick();
}

void TZeznawikZrodloFrame::UpdateSize() {
  if (!FAfterCreate || FInUpdateSize) return;
  FInUpdateSize = true;
  ComputeSize();
  FInUpdateSize = false;
}

void TZeznawikZrodloFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  UpdateSize();
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikZrodla() {
  RegisterZeznawikEmerytura();
  RegisterZeznawikPrawaAutorskie();
  RegisterZeznawikOdplatneZbycieRzeczy();
  RegisterZeznawikInneZrodla();
}

void UnregisterZeznawikZrodla() {
  for (const char* c : {"TZeznawikEmeryturaCollection", "TZeznawikPrawaAutorskieCollection",
                        "TZeznawikOdplatneZbycieRzeczyCollection", "TZeznawikInneZrodlaCollection"})
    UnregisterZeznawikTopic(QString::fromLatin1(c));
}

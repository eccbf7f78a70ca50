/*
 * Turns a form description held as text into a tree of Qt widgets and shows it as a scaled panel
 * beside a form field's box. ComponentFromText reads the text, creates widgets by class name and
 * stores their design geometry unscaled. ReplaceButtons then has to run before RecordLayout,
 * because RecordLayout skips the layout's speed buttons but takes their replacements. UpdatePanel
 * works from those recorded numbers, so it needs RecordLayout first and can be repeated as the box
 * moves or changes scale. A single process-wide pointer to the shown panel links the panel's
 * setVisible and destructor with the free functions that query or hide it.
 */
#include "formview/uSubFieldPanel.h"

#include "document/UFormul.h"
#include "formview/uFormText.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uWidokStronFormularzy.h"
#include "platform/Currency.h"
#include "platform/FormatSettings.h"
#include "platform/TextFormat.h"

#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <functional>

namespace {

// A QPointer turns null by itself when the panel is destroyed, so callers test for null rather
// than risk a dangling pointer. Being a local static, it is created on first use.
QPointer<TSubFieldPanel>& ShownPanel() {
  static QPointer<TSubFieldPanel> panel;
  return panel;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// A wrapped caption whose lines need more height than its designed box (the
// program's sans face runs wider than the design's) is set smaller until it
// fits, down to two thirds of its size.
void FitWrappedLabel(QLabel* label) {
  // The measuring below needs a real width, so the label must have its geometry set before this is
  // called.
  if (!label->wordWrap() || label->text().isEmpty() || label->width() <= 0) return;
  QFont f = label->font();
  int size = f.pixelSize();
  // The floor is two thirds of the starting size but not under 6: 18 may shrink to 12, while 8
  // stops at 6 because 8 * 2 / 3 is 5. A font sized in points reports -1 here, and the loop then
  // does not run.
  const int smallest = std::max(6, size * 2 / 3);
  // The height is measured again after each one-pixel step, since a smaller font may also wrap
  // into fewer lines. At the floor the loop stops even if the text still does not fit.
  while (size > smallest && label->heightForWidth(label->width()) > label->height()) {
    f.setPixelSize(--size);
    label->setFont(f);
  }
}

// Marked noreturn because callers go on to use the iterator or value they have just checked; this
// must leave by the exception.
[[noreturn]] void Unknown(const QString& what) {
  throw EFormTextError(QStringLiteral("Błędny opis formularza: %1").arg(what).toStdString());
}

// Colours by framework name, the few the layouts use.
bool NamedColour(const QString& name, QColor& colour) {
  // Values are alpha, red, green, blue. claNull has alpha 0, so it is a valid but fully
  // transparent colour, not a missing one.
  static const QHash<QString, QRgb> names = {
      {QStringLiteral("claBlack"), 0xFF000000}, {QStringLiteral("claWhite"), 0xFFFFFFFF},
      {QStringLiteral("claGray"), 0xFF808080},  {QStringLiteral("claBlue"), 0xFF0000FF},
      {QStringLiteral("claRed"), 0xFFFF0000},   {QStringLiteral("claNull"), 0x00000000},
      {QStringLiteral("claSilver"), 0xFFC0C0C0}};
  auto it = names.constFind(name);
  if (it == names.constEnd()) return false;
  colour = QColor::fromRgba(*it);
  return true;
}

// Takes a colour literal directly and otherwise looks the text up by name. An unknown name gives
// an invalid QColor, which callers test with isValid and then leave the present colour alone.
QColor ColourOf(const TFormTextValue& v) {
  QColor c;
  if (v.Kind == TFormTextValue::Colour) return QColor::fromRgba(v.ColourValue);
  if (NamedColour(v.Text, c)) return c;
  return QColor();
}

// A property every designer control takes; false when it is not one.
bool ApplyCommon(QWidget* w, TFMXDesignerControl* d, const QString& path, const TFormTextValue& v) {
  // moveLeft and moveTop keep the size, and setWidth and setHeight keep the corner, so position
  // and size properties may arrive in either order.
  if (path == QLatin1String("Position.X")) d->DesignRect.moveLeft(v.NumberValue);
  else if (path == QLatin1String("Position.Y")) d->DesignRect.moveTop(v.NumberValue);
  else if (path == QLatin1String("Size.Width") || path == QLatin1String("Width")) d->DesignRect.setWidth(v.NumberValue);
  else if (path == QLatin1String("Size.Height") || path == QLatin1String("Height")) d->DesignRect.setHeight(v.NumberValue);
  else if (path == QLatin1String("Visible")) w->setProperty("fmxVisible", v.AsBool());
  else if (path == QLatin1String("HitTest")) w->setAttribute(Qt::WA_TransparentForMouseEvents, !v.AsBool());
  else if (path == QLatin1String("GUID")) d->Analysis.GUID = v.Text;
  else if (path == QLatin1String("AnalysisClassName")) d->Analysis.AnalysisClassName = v.Text;
  else if (path == QLatin1String("Description")) d->Analysis.Description = v.Text;
  else if (path == QLatin1String("TextSettings.Font.Size") || path == QLatin1String("Font.Size"))
    d->DesignFontSize = static_cast<float>(v.NumberValue);
  else return false;
  return true;
}

// Framework properties the reader accepts and the panel does not use
// (tab order, styles, gestures, size options).
bool Ignored(const QString& path) {
  // These are prefixes, so one entry covers a whole family: "Margins." takes in Margins.Left and
  // Margins.Top. ApplyProperty asks here last; a property that some class does use, such as
  // StyleLookup on a speed button, is consumed before it gets this far.
  static const QStringList prefixes = {QStringLiteral("TabOrder"), QStringLiteral("StyleLookup"),
                                       QStringLiteral("StyledSettings"), QStringLiteral("Touch."),
                                       QStringLiteral("Size.PlatformDefault"), QStringLiteral("Align"),
                                       QStringLiteral("Anchors"), QStringLiteral("Margins."),
                                       QStringLiteral("Padding."), QStringLiteral("Opacity"),
                                       QStringLiteral("TextSettings."), QStringLiteral("Cursor"),
                                       QStringLiteral("LineType"), QStringLiteral("Stroke."),
                                       QStringLiteral("Fill."), QStringLiteral("AutoSize"),
                                       QStringLiteral("Enabled"), QStringLiteral("WordWrap"),
                                       QStringLiteral("Hint"), QStringLiteral("ShowHint"),
                                       QStringLiteral("Sides"), QStringLiteral("Corners"),
                                       QStringLiteral("XRadius"), QStringLiteral("YRadius")};
  for (const QString& p : prefixes)
    if (path.startsWith(p)) return true;
  return false;
}

// Tries the widget's own class first, then the properties common to designer controls, then the
// ignored list, and raises an error for what is left. The order matters: a label's
// TextSettings.FontColor would vanish if the ignored list came first. `w` and `d` are two views of
// the same object.
void ApplyProperty(QWidget* w, TFMXDesignerControl* d, const QString& path, const TFormTextValue& v) {
  if (auto* scheme = dynamic_cast<TFMXEditorScheme*>(w)) {
    if (path == QLatin1String("Title")) return void(scheme->Title = v.Text);
    if (path == QLatin1String("StyleLookup")) return void(scheme->StyleLookup = v.Text);
  }
  if (auto* label = dynamic_cast<TFMXEditorLabel*>(w)) {
    if (path == QLatin1String("Text")) return label->setText(v.Text);
    // SetIsLink also sets the colour, italics and underline, so FontColor and Font.Style overwrite
    // its look when they are applied after it, and are overwritten when applied before.
    if (path == QLatin1String("IsLink")) return label->SetIsLink(v.AsBool());
    if (path == QLatin1String("TextAlign")) {
      if (v.Text == QLatin1String("ltaCenter")) return label->SetTextAlign(ltaCenter);
      if (v.Text == QLatin1String("ltaRight")) return label->SetTextAlign(ltaRight);
      // ltaLeft and any unrecognised alignment end here; neither raises an error.
      return label->SetTextAlign(ltaLeft);
    }
    if (path == QLatin1String("TextSettings.FontColor")) {
      const QColor c = ColourOf(v);
      // The HexArgb form keeps the alpha, so claNull becomes #00000000 and draws transparent text.
      if (c.isValid()) label->setStyleSheet(QStringLiteral("color: %1;").arg(c.name(QColor::HexArgb)));
      return;
    }
    if (path == QLatin1String("TextSettings.Font.Style")) {
      QFont f = label->font();
      // The value is the full set of styles: a style not listed is switched off, not left as it
      // was.
      f.setBold(v.Items.contains(QStringLiteral("fsBold")));
      f.setItalic(v.Items.contains(QStringLiteral("fsItalic")));
      f.setUnderline(v.Items.contains(QStringLiteral("fsUnderline")));
      label->setFont(f);
      return;
    }
  }
  if (auto* edit = dynamic_cast<TFMXEditorEdit*>(w)) {
    if (path == QLatin1String("EditType")) return edit->SetEditType(v.Text == QLatin1String("etCurrency") ? etCurrency : etText);
    if (path == QLatin1String("Text")) return edit->setText(v.Text);
  }
  if (auto* check = dynamic_cast<TFMXEditorCheckBox*>(w)) {
    if (path == QLatin1String("Text")) return check->setText(v.Text);
    if (path == QLatin1String("IsChecked")) return check->setChecked(v.AsBool());
  }
  if (auto* combo = dynamic_cast<TFMXEditorComboBox*>(w)) {
    if (path == QLatin1String("Items.Strings") || path == QLatin1String("Items")) return combo->addItems(v.Items);
  }
  if (auto* line = dynamic_cast<TFMXEditorLine*>(w)) {
    if (path == QLatin1String("FMXEditorLineType"))
      return line->SetLineType(v.Text == QLatin1String("ltVertical") ? ltVertical : ltHorizontal);
  }
  if (auto* rect = dynamic_cast<TFMXRectangle*>(w)) {
    if (path == QLatin1String("Fill.Color") || path == QLatin1String("Stroke.Color")) {
      // The colour is kept as a dynamic property of the rectangle. One that cannot be resolved is
      // dropped without an error, yet the property still counts as handled.
      const QColor c = ColourOf(v);
      if (c.isValid())
        rect->setProperty(path == QLatin1String("Fill.Color") ? "fillColour" : "strokeColour", c);
      return;
    }
  }
  if (auto* button = dynamic_cast<TFMXSpeedButton*>(w)) {
    if (path == QLatin1String("StyleLookup")) return void(button->StyleLookup = v.Text);
    if (path == QLatin1String("Text")) return button->setText(v.Text);
  }
  if (ApplyCommon(w, d, path, v)) return;
  if (path == QLatin1String("Text")) return;  // a text of a control that shows none
  if (Ignored(path)) return;
  // A misspelt or new property stops the reading instead of being silently lost; accepting one
  // means handling it above or adding it to the ignored prefixes.
  Unknown(QStringLiteral("nieznana właściwość %1").arg(path));
}

using TFactory = std::function<QWidget*(QWidget*)>;

// Maps class names in the text to constructors. Whatever a factory makes must also derive from
// TFMXDesignerControl, because ReadChildren uses the result of that cast without a null test.
// TLabel and TFMXEditorLabel give the same widget.
const QHash<QString, TFactory>& Classes() {
  static const QHash<QString, TFactory> classes = {
      {QStringLiteral("TFMXEditorLabel"), [](QWidget* p) -> QWidget* { return new TFMXEditorLabel(p); }},
      {QStringLiteral("TLabel"), [](QWidget* p) -> QWidget* { return new TFMXEditorLabel(p); }},
      {QStringLiteral("TFMXEditorEdit"), [](QWidget* p) -> QWidget* { return new TFMXEditorEdit(p); }},
      {QStringLiteral("TFMXEditorCheckBox"), [](QWidget* p) -> QWidget* { return new TFMXEditorCheckBox(p); }},
      {QStringLiteral("TFMXEditorComboBox"), [](QWidget* p) -> QWidget* { return new TFMXEditorComboBox(p); }},
      {QStringLiteral("TFMXEditorDateEdit"), [](QWidget* p) -> QWidget* { return new TFMXEditorDateEdit(p); }},
      {QStringLiteral("TFMXEditorLine"), [](QWidget* p) -> QWidget* { return new TFMXEditorLine(p); }},
      {QStringLiteral("TRectangle"), [](QWidget* p) -> QWidget* { return new TFMXRectangle(p); }},
      {QStringLiteral("TSpeedButton"), [](QWidget* p) -> QWidget* { return new TFMXSpeedButton(p); }},
  };
  return classes;
}

// Works depth first: create the widget, apply its properties, then descend into its own children.
// If an error is raised midway, the widgets made so far remain as children of `parent`, which owns
// them.
void ReadChildren(QWidget* parent, const TFormTextObject& object) {
  for (const auto& child : object.Children) {
    auto it = Classes().constFind(child->ClassName);
    if (it == Classes().constEnd()) Unknown(QStringLiteral("nieznana klasa %1").arg(child->ClassName));
    QWidget* w = (*it)(parent);
    auto* d = dynamic_cast<TFMXDesignerControl*>(w);
    if (!child->Name.isEmpty()) w->setObjectName(child->Name);
    for (const auto& [path, value] : child->Properties) ApplyProperty(w, d, path, value);
    if (!child->Children.empty()) ReadChildren(w, *child);
    // Done after the properties, since DesignRect is filled in by them. This is the unscaled
    // geometry; the panel rescales its direct children later.
    w->setGeometry(d->DesignRect.toRect());
  }
}

}  // namespace

// Fills an existing instance rather than returning a new one, so a TSubFieldPanel can be the root
// itself. Calling it again on the same instance would add a second set of children.
void ComponentFromText(TFMXEditorScheme* instance, const QString& text) {
  const std::unique_ptr<TFormTextObject> root = ReadFormText(text);
  if (root->ClassName != QLatin1String("TFMXEditorScheme") && root->ClassName != QLatin1String("TSubFieldPanel"))
    Unknown(QStringLiteral("oczekiwano TFMXEditorScheme, jest %1").arg(root->ClassName));
  for (const auto& [path, value] : root->Properties) ApplyProperty(instance, instance, path, value);
  ReadChildren(instance, *root);
  // Only the size is taken from the root's design rectangle; its position is not applied.
  instance->resize(instance->DesignRect.size().toSize());
}

// --- designer controls -------------------------------------------------------------------------

TFMXEditorLabel::TFMXEditorLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

// Changes a copy of the current font, so size and weight survive.
void TFMXEditorLabel::SetIsLink(bool value) {
  FIsLink = value;
  QFont f = font();
  f.setItalic(value);
  f.setUnderline(value);
  setFont(f);
  setStyleSheet(value ? QStringLiteral("color: #0000FF;") : QStringLiteral("color: #000000;"));
  // A label must receive the mouse for OnClick to work; this cancels an earlier HitTest of false,
  // also when `value` is false.
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  setCursor(value ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TFMXEditorLabel::SetTextAlign(TFMXEditorLabelTextAlign value) {
  FTextAlign = value;
  const Qt::Alignment h = value == ltaCenter ? Qt::AlignHCenter : value == ltaRight ? Qt::AlignRight : Qt::AlignLeft;
  setAlignment(h | Qt::AlignVCenter);
}

// Fires when the left button is released inside the label, so dragging off it before release
// cancels the click. An unset OnClick is skipped.
void TFMXEditorLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick(this);
}

TFMXEditorEdit::TFMXEditorEdit(QWidget* parent) : QLineEdit(parent) { ApplyDisplay(); }

void TFMXEditorEdit::SetEditType(TEditType value) {
  FEditType = value;
  ApplyDisplay();
}

// Swaps the formatted display for the raw input, so the user edits what was typed and not a number
// with group separators.
void TFMXEditorEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  setText(FInputValue);
  setAlignment(FEditType == etCurrency ? Qt::AlignRight : Qt::AlignLeft);
}

// The typed text is saved before ApplyDisplay overwrites the edit with its formatted form; the
// other way round the input would be lost.
void TFMXEditorEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  FInputValue = text();
  ApplyDisplay();
}

// FInputValue is the source and the visible text is derived from it. Text shows as it is, currency
// with digit grouping and two decimals, and empty input stays empty rather than becoming a zero
// amount.
void TFMXEditorEdit::ApplyDisplay() {
  if (FInputValue.isEmpty()) {
    setText(QString());
  } else if (FEditType == etText) {
    setText(FInputValue);
  } else {
    long double v = 0;
    // Input that is not a number displays as zero, but FInputValue still holds what was typed and
    // comes back on the next focus.
    if (!TryStrToFloat(FInputValue, v)) v = 0;
    setText(FormatFloat(QStringLiteral("#,##0.00"), v, PolishFormatSettings()));
  }
  setAlignment(FEditType == etCurrency ? Qt::AlignRight : Qt::AlignLeft);
}

void TFMXEditorLine::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QColor::fromRgba(0xFF808080));
  if (FLineType == ltHorizontal) p.drawLine(0, 0, width(), 0);
  else p.drawLine(0, 0, 0, height());
}

TFMXEditorScheme::TFMXEditorScheme(QWidget* parent) : QFrame(parent) {}

// Places the buttons from DesignRect, so the layout must have been read first.
void TFMXEditorScheme::CreateControls() {
  struct TDef {
    QPointer<TFMXSpeedButton>* Button;
    const char* Name;
    const char* Style;
    double FromRight;
  };
  const TDef defs[] = {{&FNextButton, "NextButton", "arrowrighttoolbutton", 35},
                       {&FInfoButton, "InfoButton", "infotoolbutton", 65},
                       {&FPrevButton, "PrevButton", "arrowlefttoolbutton", 95}};
  const double w = DesignRect.width(), h = DesignRect.height();
  for (const TDef& d : defs) {
    // Removes the button of an earlier call, so repeating this does not pile up duplicates;
    // deleting a null pointer does nothing.
    delete d.Button->data();
    auto* b = new TFMXSpeedButton(this);
    b->setObjectName(QLatin1String(d.Name));
    b->StyleLookup = QLatin1String(d.Style);
    // For a 300 by 200 design the buttons land at x 265 (next), 235 (info) and 205 (previous), all
    // at y 168: 25 wide with gaps of 5, and 10 units clear of the right and bottom edges.
    b->DesignRect = QRectF(w - d.FromRight, h - 10 - 22, 25, 22);
    b->setGeometry(b->DesignRect.toRect());
    *d.Button = b;
  }
}

// --- the panel ---------------------------------------------------------------------------------------

TSubFieldPanel* GetShownSubFieldPanel() { return ShownPanel().data(); }
void SetShownSubFieldPanel(TSubFieldPanel* panel) { ShownPanel() = panel; }
void HideSubFieldPanel() {
  // The qualified call bypasses TSubFieldPanel::setVisible, which would clear the shown-panel
  // pointer.
  if (TSubFieldPanel* p = ShownPanel().data()) p->QWidget::setVisible(false);
}

// The panel is a child of the control's page, which therefore owns it and gives the coordinates
// UpdatePanel uses. Without a control it has no parent.
TSubFieldPanel::TSubFieldPanel(TFormulControl* formulControl)
    : TFMXEditorScheme(formulControl ? static_cast<QWidget*>(formulControl->StronaFormularza()) : nullptr),
      FFormulControl(formulControl),
      FCalloutRectangle(new QWidget(this)) {
  // An explicit hide keeps the panel from appearing together with its page.
  QWidget::setVisible(false);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setFrameShape(QFrame::Box);
  FCalloutRectangle->setObjectName(QStringLiteral("SubFieldCallout"));
  // Presses on the callout pass through to the panel beneath it.
  FCalloutRectangle->setAttribute(Qt::WA_TransparentForMouseEvents);
  FCalloutRectangle->setStyleSheet(QStringLiteral("background: #FFFFFF; border-top: 1px solid #808080;"));
}

TSubFieldPanel::~TSubFieldPanel() {
  // Clears the pointer only if it is this panel's; another panel shown in the meantime stays
  // registered.
  if (ShownPanel().data() == this) ShownPanel() = nullptr;
}

// show() and hide() arrive here too, since QWidget's are built on this virtual. Showing a panel
// replaces the registered one but does not hide it.
void TSubFieldPanel::setVisible(bool visible) {
  QWidget::setVisible(visible);
  if (visible) ShownPanel() = this;
  else if (ShownPanel().data() == this) ShownPanel() = nullptr;
}

namespace {
// The order counts: links are cut last, so any that the tag expansion brings in are removed as
// well.
QString ExpandPanelText(QString text, const QString& number) {
  text.replace(QLatin1Char('$'), number);
  text = ExpandHelpTextTags(text);
  for (;;) {
    const qsizetype a = text.indexOf(QLatin1String("<a href"), 0, Qt::CaseInsensitive);
    if (a < 0) break;
    const qsizetype b = text.indexOf(QLatin1String("</a>"), a, Qt::CaseInsensitive);
    // An opening without its closing tag is left in the text; leaving the loop here also keeps it
    // from finding the same spot forever.
    if (b < 0) break;
    // The 4 is the length of the closing tag. With a = 5 and b = 20, 19 characters go, positions 5
    // to 23.
    text.remove(a, b + 4 - a);
  }
  return text;
}
}  // namespace

// Rewrites the texts in place, so the "$" marks are gone after the first call and a later change
// of the box's symbol would not be picked up. Without a control the marks are replaced by nothing.
void TSubFieldPanel::UpdateSymbols() {
  const QString number = FFormulControl ? FFormulControl->UserSymbol() : QString();
  Title = ExpandPanelText(Title, number);
  // Direct children only; texts nested deeper in the layout are not touched.
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (auto* l = dynamic_cast<QLabel*>(w)) l->setText(ExpandPanelText(l->text(), number));
    else if (auto* e = dynamic_cast<QLineEdit*>(w)) e->setText(ExpandPanelText(e->text(), number));
    else if (auto* c = dynamic_cast<QCheckBox*>(w)) c->setText(ExpandPanelText(c->text(), number));
    else if (auto* b = dynamic_cast<QAbstractButton*>(w)) b->setText(ExpandPanelText(b->text(), number));
    else if (auto* cb = dynamic_cast<QComboBox*>(w))
      for (int i = 0; i < cb->count(); ++i) cb->setItemText(i, ExpandPanelText(cb->itemText(i), number));
  }
}

void TSubFieldPanel::RecordLayout() {
  FInternalWidth = static_cast<float>(DesignRect.width());
  FInternalHight = static_cast<float>(DesignRect.height());
  // Starting afresh makes the call repeatable. The records hold plain pointers, so a recorded
  // child must not be deleted before the list is rebuilt or the panel is gone.
  FCoordRecordList.clear();
  const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    QWidget* w = *it;
    auto* d = dynamic_cast<TFMXDesignerControl*>(w);
    // Passes over widgets with no design geometry, such as the callout, which UpdatePanel places
    // by itself.
    if (!d && !w->property("designRect").isValid()) continue;
    const QRectF r = d ? d->DesignRect : w->property("designRect").toRectF();
    const bool label = dynamic_cast<QLabel*>(w) != nullptr;
    const bool shape = dynamic_cast<TFMXEditorLine*>(w) || dynamic_cast<TFMXRectangle*>(w) ||
                       w->property("designRect").isValid();
    if (!label && !shape) continue;  // inputs become field controls
    // A font size of 0 tells UpdatePanel to leave the font alone; labels carry their design size,
    // or 12 when they are not designer controls.
    FCoordRecordList.push_back({w, float(r.x()), float(r.y()), float(r.width()), float(r.height()),
                                label ? (d ? d->DesignFontSize : 12.0f) : 0.0f});
  }
}

void TSubFieldPanel::ReplaceButtons(const std::function<void()>& info, bool infoEnabled,
                                    const std::function<void()>& prev, const std::function<void()>& next) {
  // The designer classes carry no meta-object: found by their C++ type.
  std::vector<TFMXSpeedButton*> buttons;
  // Collected into a list first, because the loop below adds and deletes children of the panel.
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (auto* b = dynamic_cast<TFMXSpeedButton*>(w)) buttons.push_back(b);
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    TFMXSpeedButton* old = *it;
    auto* b = new QToolButton(this);
    b->setObjectName(old->objectName());
    b->setGeometry(old->geometry());
    // The new button is a plain QToolButton without a DesignRect; this property carries the design
    // geometry over to RecordLayout, which then lets the button scale with the panel.
    b->setProperty("designRect", old->DesignRect);
    b->setAutoRaise(true);
    std::function<void()> action;
    if (old->StyleLookup == QLatin1String("infotoolbutton")) {
      b->setText(QStringLiteral("i"));
      b->setToolTip(QStringLiteral("Pomoc merytoryczna"));
      b->setEnabled(infoEnabled);
      action = info;
    } else if (old->StyleLookup == QLatin1String("arrowlefttoolbutton")) {
      b->setArrowType(Qt::LeftArrow);
      b->setToolTip(QStringLiteral("Poprzednie pole"));
      action = prev;
    } else if (old->StyleLookup == QLatin1String("arrowrighttoolbutton")) {
      b->setArrowType(Qt::RightArrow);
      b->setToolTip(QStringLiteral("Następne pole"));
      action = next;
    }
    // An empty function is not connected, since calling it on a click would throw.
    if (action) QObject::connect(b, &QToolButton::clicked, b, [action] { action(); });
    delete old;
  }
  FNextButton = nullptr;
  FPrevButton = nullptr;
  FInfoButton = nullptr;
}

// Computes the panel's rectangle beside the box, scales the recorded children from their design
// values, then adjusts the callout, fonts and sub-field page. Starting from design values each
// time keeps rounding errors from building up over repeated calls.
void TSubFieldPanel::UpdatePanel() {
  if (!FFormulControl || !FFormulControl->ControlInterface()) return;
  IControlInterface* box = FFormulControl->ControlInterface();
  QWidget* boxWidget = box->GetControl();
  // With a box scale of 1, d is 1.7 and the pointer 13.6 pixels, so a box at y 100 and 20 high
  // puts the panel at y 133.6.
  const double d = box->GetControlScale() * kSubFieldPanelScale;
  const double pointer = d * kSubFieldCalloutLength;
  double x = boxWidget->x();
  double y = boxWidget->y() + boxWidget->height() + pointer;
  double w = d * FInternalWidth;
  const double h = d * FInternalHight;
  // Clamping to the content of the pages view.
  QWidget* page = parentWidget();
  double pageX = 0, pageY = 0, contentW = 0, contentH = 0;
  if (page) {
    // x and y are page coordinates while the limits belong to the page's parent, so the page's own
    // offset, negative when it lies partly off to the left or top, is added in each comparison.
    pageX = page->x();
    pageY = page->y();
    QWidget* content = page->parentWidget();
    contentW = content ? content->width() : page->width();
    contentH = content ? content->height() : page->height();
  }
  bool pointerVisible = true;
  if (contentW > 0) {
    // Past the left edge the panel is cut narrower: with pageX -50 and x 20 it loses 30 of its
    // width and starts at x 50. The width must change first, while x still has its old value.
    if (pageX + x < 0) {
      w += pageX + x;
      x = -pageX;
    }
    // Past the right edge it is moved instead: with content 800 wide, pageX 0, x 700 and w 200, x
    // becomes 600.
    if (pageX + x + w > contentW) x = contentW - w - pageX;
    // With no room below, the panel goes above the box at the same distance. The callout sits on
    // the panel's top edge, so it is hidden then.
    if (pageY + y + h > contentH) {
      y = boxWidget->y() - h - pointer;
      pointerVisible = false;
    }
  }
  setGeometry(Round(x), Round(y), std::max(1, Round(w)), std::max(1, Round(h)));
  for (const TCoordRecord& r : FCoordRecordList) {
    QWidget* c = r.Control;
    c->setGeometry(Round(d * r.X), Round(d * r.Y), std::max(1, Round(d * r.Width)), std::max(1, Round(d * r.Hight)));
    if (r.FontSize > 0) {
      QFont f = c->font();
      const bool designer = dynamic_cast<TFMXEditorLabel*>(c) != nullptr;
      // Designer labels are set one pixel smaller: a design size of 12 at d 1.7 gives 20.4, hence
      // 19 for them and 20 for other labels. The geometry set above must come first, as
      // FitWrappedLabel measures against it.
      f.setPixelSize(std::max(1, Round(d * r.FontSize - (designer ? 1 : 0))));
      c->setFont(f);
      if (designer) FitWrappedLabel(static_cast<QLabel*>(c));
    }
  }
  FCalloutRectangle->setVisible(pointerVisible);
  if (pointerVisible) {
    const double pw = pointer * 2;
    // Centres the callout on the box in the panel's own coordinates. For a box 100 wide and a
    // callout of 27.2 that is 36.4, plus however far the panel was shifted left of the box.
    const double px = (boxWidget->width() - pw) / 2 + (boxWidget->x() - x);
    FCalloutRectangle->setGeometry(Round(px), 0, std::max(1, Round(pw)), std::max(1, Round(pointer + 1)));
    FCalloutRectangle->raise();
  }
  const double userFont = FormViewServices().UserFontSize();
  if (userFont != 1) {
    // The second argument is true for the first two updates made with a user font size other than
    // 1 and false afterwards; the counter does not move while the size is 1.
    ApplyUserFontSizeToLabels(this, FScaleCounter < 2);
    ++FScaleCounter;
  }
  if (FStronaFormularza) {
    FStronaFormularza->setGeometry(0, 0, width(), height());
    FStronaFormularza->SetPageWidth(width());
    FStronaFormularza->SetPageHeight(height());
    // The sub-fields follow the panel's scale and show as their document
    // shows them.
    FStronaFormularza->SetScaleControl();
    TPITFormul* f = FStronaFormularza->PITFormul();
    for (TFormulControl* c : FStronaFormularza->ControlList()) {
      if (!c->ControlInterface()) continue;
      // A sub-field shows by default when there is no document or it has no data item; otherwise
      // the document decides.
      const bool shown = !f || !c->DataTransferItem() || f->FieldIsVisible(c->DataTransferItem()->GetAnalytic());
      c->ControlInterface()->GetControl()->setVisible(shown);
    }
  }
}

void TSubFieldPanel::LinkClick(TFMXEditorLabel* label) {
  // Remembered before the focus is reset, so that it can be given back at the end.
  TFormulControl* active = GetActiveFormulControl();
  QString text = label->Analysis.Description;
  // The box's number is filled in only for descriptions starting with TITLE= in any letter case;
  // others are passed on with their "$" intact.
  if (text.startsWith(QLatin1String("TITLE="), Qt::CaseInsensitive) && text.contains(QLatin1Char('$')))
    text.replace(QLatin1Char('$'), FFormulControl ? FFormulControl->UserSymbol() : QString());
  if (active && active->ControlInterface()) active->ControlInterface()->ResetFocus();
  // A failure to show the description is swallowed so that the legal basis and the return of focus
  // still follow.
  try {
    FormViewServices().ShowLegalText(QString(), text);
  } catch (const std::exception&) {
  }
  // The legal basis needs both an identifier and an open settlement, and an empty text opens no
  // viewer.
  if (!label->Analysis.GUID.isEmpty() && FormViewServices().OpenSettlement()) {
    const QString legal = FormViewServices().LegalText(label->Analysis.GUID);
    if (!legal.isEmpty()) FormViewServices().ShowLegalText(QStringLiteral("Podstawa prawna"), legal);
  }
  if (active) active->SetFocus();
}

// A press on the panel starts drag scrolling of the pages view behind it, provided the control,
// its page and the view all exist.
void TSubFieldPanel::mousePressEvent(QMouseEvent* event) {
  QFrame::mousePressEvent(event);
  if (FFormulControl && FFormulControl->StronaFormularza())
    if (TWidokStronFormularzy* view = FFormulControl->StronaFormularza()->WidokStronFormularzy())
      view->StartDragScroll();
}

// Releasing any mouse button on the panel resets the focus of the active field control, which need
// not be one of this panel's.
void TSubFieldPanel::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (TFormulControl* c = GetActiveFormulControl())
    if (c->ControlInterface()) c->ControlInterface()->ResetFocus();
}

void TSubFieldPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  p.setPen(QColor::fromRgba(0xFF808080));
  // Drawn over the base frame. The rectangle is one less each way because drawRect with a
  // one-pixel pen covers one pixel more than its size: a panel 200 wide gets its right edge at x
  // 199, the last visible column.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

#include "engine/TPFTekst.h"

#include "engine/FieldNullStep.h"
#include "engine/FieldVariant.h"

namespace {

// Line breaks of a text travel through the "value" attribute as this mark.
const QChar kLineBreakMark(0x02D9);

const QString& LineBreak() {
  static const QString text = QStringLiteral("\r\n");
  return text;
}

}  // namespace

QString TPFTekst::GetValue() {
  RegisterRead();  // does nothing while the tree loads data
  return HasState(s_Enabled) ? FValue : GetNullValue();
}

void TPFTekst::SetValue(const QString& v) {
  const bool changed = GetIsEmptyWithoutCalculation() || !CompareValue(FValue, v);
  WriteProtocol(changed, [&] { FValue = v; }, [&] { FLoadedValue = v; });
}

QString TPFTekst::RemoveDashes(const QString& Text) {
  QString out = Text;
  out.remove(QLatin1Char('-'));
  return out;
}

QString TPFTekst::RemoveSpaces(const QString& Text) {
  QString out = Text;
  out.remove(QLatin1Char(' '));
  return out;
}

QString TPFTekst::GetAsText() {
  return IdValueText([this] { return FValue; });
}

void TPFTekst::SetAsText(const QString& Value) {
  TPoleFormularza::SetAsText(Value);
  SetValue(Value);
}

void TPFTekst::DoCheck() {
  TPoleFormularza::DoCheck();
  // The editing controls keep a typed text within the box; a longer text
  // (loaded, imported or calculated) is reported with the range message.
  const int maxLen = MaxLen();
  if (maxLen > 0 && FValue.size() > maxLen && HasState(s_Enabled)) {
    AddErr(errHigh, TUserMsg{QStringLiteral("Przekroczenie zakresu ilo\u015bci znak\u00f3w."), QString()});
  }
}

bool TPFTekst::GetNull() {
  RegisterRead();
  return !HasState(s_Enabled) || CompareValue(FValue, GetNullValue());
}

void TPFTekst::SetNull(bool Value) {
  NullWriteStep(*this, Value, !CompareValue(FValue, GetNullValue()), [this] { FValue = GetNullValue(); });
}

void TPFTekst::SaveValue(TXmlElement pNode) {
  // A text writes its value whatever its state.
  TPoleFormularza::SaveValue(pNode);
  QString text = FValue;
  text.replace(LineBreak(), QString(kLineBreakMark));
  SetValueAttribute(pNode, text);
}

void TPFTekst::LoadFromNode(TXmlElement pNode, int pOfset) {
  LoadWithValue(pNode, pOfset, [this](QString text) {
    text.replace(kLineBreakMark, LineBreak());
    SetValue(text);
  });
}

bool TPFTekst::SetLoadedValue() {
  return ReapplyLoaded(*this, FLoadedValue);
}

QVariant TPFTekst::GetAsVariant() {
  if (Empty()) return QVariant();  // empty or disabled
  return QVariant(FValue);
}

void TPFTekst::SetAsVariant(const QVariant& Value) {
  if (!Value.isValid()) {
    SetEmpty(true);
    return;
  }
  SetValue(VariantToText(Value));
}

// Fuzz driver of the typed fields' readers of outside text: mutated typed
// texts and "value" attributes from a fixed seed. A typed text never raises
// and leaves the field in one of its documented states; a saved value either
// loads or raises the conversion error.

#include "engine/EConversionError.h"
#include "engine/TPFData.h"
#include "engine/TPFDouble.h"
#include "engine/TPFEnum.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "engine/tests/FieldKindProbe.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

const char* const kSeeds[] = {"",           "0",          "1",         "12,5",        "-12,5",      "2147483647",
                              "2147483647,6", "99999999999", "1x",      "12.5",        "-",          "300",
                              "-1",         "2017-05-01", "01.05.2017", "31-02-2017", "1,5E3",      "true",
                              "ul. Polna\r\n1", "\u02D9",   " 7",        "$FF",         "0x10",       "1e400"};

QString Mutate(std::mt19937& rng, const std::vector<QString>& seeds) {
  auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  QString text = seeds[pick(seeds.size())];
  const int edits = static_cast<int>(rng() % 4);
  static const QString alphabet = QStringLiteral("0123456789,.-+eE$x \r\n\u02D9a\u0105");
  for (int e = 0; e < edits; ++e) {
    const qsizetype at = text.isEmpty() ? 0 : static_cast<qsizetype>(pick(static_cast<std::size_t>(text.size()) + 1));
    switch (rng() % 3) {
      case 0:
        text.insert(at, alphabet.at(static_cast<qsizetype>(pick(static_cast<std::size_t>(alphabet.size())))));
        break;
      case 1:
        if (!text.isEmpty() && at < text.size()) text.remove(at, 1);
        break;
      default:
        text.insert(at, seeds[pick(seeds.size())]);
        break;
    }
  }
  return text;
}

using FieldTextFuzz = FieldTest;

TEST_F(FieldTextFuzz, MutatedTextsAndValuesNeverLeaveAFieldHalfWritten) {
  std::vector<QString> seeds;
  for (const char* s : kSeeds) seeds.push_back(QString::fromUtf8(s));
  auto* text = Field<TProbe<TPFTekst>>(QStringLiteral("t"));
  auto* number = Field<TProbe<TPFNumeryczne>>(QStringLiteral("n"));
  auto* date = Field<TProbe<TPFData>>(QStringLiteral("d"));
  auto* floating = Field<TProbe<TPFDouble>>(QStringLiteral("f"));
  auto* box = Field<TProbe<TPFLogiczne>>(QStringLiteral("b"));
  auto* choice = Field<TProbe<TPFEnum>>(QStringLiteral("c"));
  for (int i = 0; i < 3; ++i) choice->AddEnum();
  std::vector<TPoleFormularza*> fields{text, number, date, floating, box, choice};

  TXmlDocument doc;
  TXmlElement element = doc.CreateRootElement(QStringLiteral("node1"));
  std::mt19937 rng(20170501u);
  for (int round = 0; round < 1500; ++round) {
    const QString input = Mutate(rng, seeds);
    for (TPoleFormularza* f : fields) {
      ASSERT_NO_THROW(f->SetAsText(input)) << input.toStdString();
      element.SetAttribute(QStringLiteral("value"), input);
      try {
        f->LoadFromNode(element, 0);
      } catch (const EConversionError&) {
        // a saved value that does not convert stops the loading
      }
    }
    // A flagged number, date or floating value holds 0.
    if (number->BadFormat() || number->OutOfRange()) {
      EXPECT_EQ(number->Value(), 0) << input.toStdString();
    }
    if (floating->BadFormat() || floating->OutOfRange()) {
      EXPECT_EQ(floating->Value(), 0) << input.toStdString();
    }
    // A single choice ticks at most one option: the one of its index, or
    // (an index without an option only stores the index) the one before.
    int ticked = 0;
    for (int i = 0; i < choice->EnumCount(); ++i) {
      if (choice->GetItems(i)->RawValue()) {
        ++ticked;
        if (choice->Value() < choice->EnumCount()) {
          EXPECT_EQ(choice->Value(), i) << input.toStdString();
        }
      }
    }
    EXPECT_LE(ticked, 1);
    if (round % 100 == 0) Settle();
  }
  Settle();
}

}  // namespace

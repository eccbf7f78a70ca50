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
#include "testing/FuzzMutator.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace FieldTextFuzz_test {

namespace {

const char* const kSeeds[] = {"",           "0",          "1",         "12,5",        "-12,5",      "2147483647",
                              "2147483647,6", "99999999999", "1x",      "12.5",        "-",          "300",
                              "-1",         "2017-05-01", "01.05.2017", "31-02-2017", "1,5E3",      "true",
                              "ul. Polna\r\n1", "\u02D9",   " 7",        "$FF",         "0x10",       "1e400"};

using FieldTextFuzz = FieldTest;

TEST_F(FieldTextFuzz, MutatedTextsAndValuesNeverLeaveAFieldHalfWritten) {
  std::vector<QByteArray> seeds;
  for (const char* s : kSeeds) seeds.emplace_back(s);
  // Single characters of number, date and text input, and the seeds whole.
  std::vector<QByteArray> tokens = seeds;
  for (const QChar c : QStringLiteral("0123456789,.-+eE$x \r\n\u02D9a\u0105")) tokens.push_back(QString(c).toUtf8());
  koltar::testing::SeededMutator mutator(20170501u, tokens, seeds);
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
  for (int round = 0; round < 1500; ++round) {
    const QString input = QString::fromUtf8(mutator.Next());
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

}  // namespace FieldTextFuzz_test

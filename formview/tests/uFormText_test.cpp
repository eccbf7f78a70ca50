/*
 * Exercises ReadFormText, which turns the text of a form layout into a tree of TFormTextObject,
 * with single string values, one complete nested layout and inputs that must fail. The string
 * cases go through ReadWithText, which wraps a value in a one-property object so that only the
 * value varies. Bad input has to surface as EFormTextError, and a run over mutated layouts extends
 * that demand to ComponentFromText, which fills a TFMXEditorScheme from the same text.
 */
#include "formview/uFormText.h"

#include <gtest/gtest.h>

namespace uFormText_test {

struct TStringCase {
  const char* Name;
  const char* Source;  // the value as written after "Text = "
  QString Expected;
};

class FormTextStringTest : public ::testing::TestWithParam<TStringCase> {};

std::unique_ptr<TFormTextObject> ReadWithText(const char* value) {
  return ReadFormText(QStringLiteral("object X: TFMXEditorScheme\n  Text = ") + QString::fromUtf8(value) +
                      QStringLiteral("\nend\n"));
}

}  // namespace uFormText_test
using namespace uFormText_test;

TEST_P(FormTextStringTest, StringsReadAsWritten) {
  const auto root = ReadWithText(GetParam().Source);
  // Has to stop the test when the property is missing, since the next line dereferences the
  // pointer.
  ASSERT_TRUE(root->Property(QStringLiteral("Text")));
  EXPECT_EQ(root->Property(QStringLiteral("Text"))->Kind, TFormTextValue::String);
  EXPECT_EQ(root->Text(QStringLiteral("Text")), GetParam().Expected);
}

// Quoted runs and # codes join without a separator: 'a'#13#10'b' gives a, CR, LF, b, and #322#243
// gives the letters with the decimal Unicode codes 322 and 243. A + carries the value on to the
// next line, whether a quoted run or a code follows. The lambda makes Name part of the test's
// name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Strings, FormTextStringTest,
    ::testing::Values(TStringCase{"Plain", "'Podpola do poz. $'", QStringLiteral("Podpola do poz. $")},
                      TStringCase{"Empty", "''", QString()},
                      TStringCase{"DoubledQuote", "'it''s'", QStringLiteral("it's")},
                      TStringCase{"LineBreak", "'a'#13#10'b'", QStringLiteral("a\r\nb")},
                      TStringCase{"CodesOnly", "#322#243", QStringLiteral("łó")},
                      TStringCase{"Continued", "'title=Dodatkowe'+\n    ' informacje'", QStringLiteral("title=Dodatkowe informacje")},
                      TStringCase{"ContinuedCodes", "'a' +\n #13#10 +\n 'b'", QStringLiteral("a\r\nb")}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FormTextTest, ObjectsPropertiesNumbersSetsAndColoursRead) {
  const auto root = ReadFormText(QStringLiteral(
      "object FMXEditorScheme1: TFMXEditorScheme\r\n"
      "  Size.Width = 383.0\r\n"
      "  Position.X = -2.5\r\n"
      "  AnalysisClassName = '{PIT37.Kwota'\r\n"
      "  object TFMXEditorLabel\r\n"
      "    TextSettings.Font.Style = [fsItalic, fsUnderline]\r\n"
      "    StyledSettings = []\r\n"
      "    TextSettings.FontColor = xFF0000FF\r\n"
      "    IsLink = True\r\n"
      "    TextAlign = ltaRight\r\n"
      "  end\r\n"
      "  object TFMXEditorLine\r\n"
      "    Stroke.Color = claGray\r\n"
      "  end\r\n"
      "end\r\n"));
  EXPECT_EQ(root->Name, QStringLiteral("FMXEditorScheme1"));
  EXPECT_EQ(root->ClassName, QStringLiteral("TFMXEditorScheme"));
  // Asked for in lower case although the layout writes Size.Width: property names match without
  // regard to case, and the dotted name is one key.
  EXPECT_DOUBLE_EQ(root->Number(QStringLiteral("size.width")), 383.0);
  EXPECT_DOUBLE_EQ(root->Number(QStringLiteral("Position.X")), -2.5);
  EXPECT_EQ(root->Text(QStringLiteral("AnalysisClassName")), QStringLiteral("{PIT37.Kwota"));
  // The children are indexed below, so a wrong count must end the test here.
  ASSERT_EQ(root->Children.size(), 2u);
  const TFormTextObject& label = *root->Children[0];
  // An object line that gives a class alone leaves the name empty.
  EXPECT_TRUE(label.Name.isEmpty());
  const TFormTextValue* style = label.Property(QStringLiteral("TextSettings.Font.Style"));
  ASSERT_TRUE(style);
  EXPECT_EQ(style->Kind, TFormTextValue::Set);
  EXPECT_EQ(style->Items, QStringList({QStringLiteral("fsItalic"), QStringLiteral("fsUnderline")}));
  // An empty set is still a property that is present; it just has no items.
  EXPECT_TRUE(label.Property(QStringLiteral("StyledSettings"))->Items.isEmpty());
  const TFormTextValue* colour = label.Property(QStringLiteral("TextSettings.FontColor"));
  EXPECT_EQ(colour->Kind, TFormTextValue::Colour);
  EXPECT_EQ(colour->ColourValue, 0xFF0000FFu);
  EXPECT_TRUE(label.Property(QStringLiteral("IsLink"))->AsBool());
  EXPECT_EQ(label.Property(QStringLiteral("TextAlign"))->Kind, TFormTextValue::Identifier);
  // A colour given by name can be read back as the word that was written.
  EXPECT_EQ(root->Children[1]->Text(QStringLiteral("Stroke.Color")), QStringLiteral("claGray"));
}

TEST(FormTextTest, MalformedTextsAreRejectedWithTheirLine) {
  const char* bad[] = {
      "",                                                   // nothing
      "object X: TFMXEditorScheme\n",                       // no end
      "object X: TFMXEditorScheme\n  Text = 'open\nend\n",  // unclosed quote
      "object X: TFMXEditorScheme\n  Width 5\nend\n",       // no "="
      "object X: TFMXEditorScheme\n  S = [a, b\nend\n",     // unclosed set
      "object X: TFMXEditorScheme\n  T = 'a' +\nend\n",     // "+" without a piece
      "object X: TFMXEditorScheme\n  N = 1.2.3\nend\n",     // a broken number
      "object X: TFMXEditorScheme\nend\nend\n",             // text after the root
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ReadFormText(QString::fromUtf8(text)), EFormTextError);
  }
  // The fault, B without an equals sign, stands on the third line, and the message must give that
  // number, counted from 1.
  try {
    ReadFormText(QStringLiteral("object X: TFMXEditorScheme\n  A = 1\n  B 2\nend\n"));
    FAIL();
  } catch (const EFormTextError& e) {
    EXPECT_NE(std::string(e.what()).find("wiersz 3"), std::string::npos) << e.what();
  }
}

// The text is well formed, with 100 objects and 100 closing ends, so the depth alone is the reason
// for refusing it.
TEST(FormTextTest, DeepNestingIsRefused) {
  QString text;
  for (int i = 0; i < 100; ++i) text += QStringLiteral("object TFMXEditorLabel\n");
  for (int i = 0; i < 100; ++i) text += QStringLiteral("end\n");
  EXPECT_THROW(ReadFormText(text), EFormTextError);
}

#include "formview/uSubFieldPanel.h"
#include "testing/FuzzMutator.h"

namespace uFormText_test {
const char* const kFuzzSeed =
    "object FMXEditorScheme1: TFMXEditorScheme\r\n"
    "  Size.Width = 383.0\r\n  Size.Height = 118.0\r\n  Title = 'Podpola do poz. $'\r\n"
    "  AnalysisClassName = '{PIT37.Kwota'\r\n"
    "  object TFMXEditorLabel\r\n    Text = '$a. przych'#243'd'\r\n    IsLink = True\r\n"
    "    Description = 'title=x'+\r\n      #13#10'y'\r\n    TextSettings.Font.Style = [fsItalic, fsUnderline]\r\n"
    "    TextSettings.FontColor = xFF0000FF\r\n  end\r\n"
    "  object TFMXEditorEdit\r\n    Position.X = 238.0\r\n    EditType = etCurrency\r\n  end\r\n"
    "  object TFMXEditorLine\r\n    Stroke.Color = claGray\r\n    FMXEditorLineType = ltHorizontal\r\n  end\r\n"
    "end\r\n";
}  // namespace uFormText_test

// An exception of another type passes both handlers and fails the test.
TEST(FormTextTest, MutatedLayoutsAreReadOrRejectedNeverCrash) {
  koltar::testing::SeededMutator mutator(
      20171, koltar::testing::Utf8(std::vector<QString>{u"object"_qs, u"end"_qs, u"'"_qs, u"''"_qs, u"#"_qs, u"#13"_qs,
                                                        u"+"_qs, u"["_qs, u"]"_qs, u"("_qs, u")"_qs, u"="_qs, u"."_qs,
                                                        u"x"_qs, u"TFMXEditorEdit"_qs, u"99999999999999999999"_qs}),
      {QByteArray(kFuzzSeed)});
  int read = 0, rejected = 0;
  for (int run = 0; run < 3000; ++run) {
    const QString text = mutator.NextText();
    try {
      const auto root = ReadFormText(text);
      ++read;
      TFMXEditorScheme scheme(nullptr);
      // A text that parses may still be refused as a component. That inner refusal is swallowed
      // and not counted as rejected, because the run already counts as read.
      try {
        ComponentFromText(&scheme, text);
      } catch (const EFormTextError&) {
      }
    } catch (const EFormTextError&) {
      ++rejected;
    }
  }
  // Both outcomes must occur, or the mutations would have exercised just one side of the reader.
  EXPECT_GT(read, 0);
  EXPECT_GT(rejected, 0);
}

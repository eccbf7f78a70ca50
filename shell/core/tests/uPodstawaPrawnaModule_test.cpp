/*
 * Checks how the module calls its two look-up functions and what it returns when they fail, are
 * not bound or have been unloaded. Most tests pass a resolver that maps export names to local
 * fakes, which record their arguments in gCalls and answer with fixed HTML. The last test passes
 * no resolver and runs the program's own exports against a small XML store. gCalls is shared by
 * the tests, so the fixture empties it before each one.
 */
#include "shell/core/uPodstawaPrawnaModule.h"

#include "help/uDataWrap.h"
#include "platform/ExportedText.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

namespace uPodstawaPrawnaModule_test {

namespace {

// Fake look-ups that record what they were given.
QStringList gCalls;

// Follows the export's calling form: wide-character pointers go in, and the answer is written
// through Result. The bar between the two recorded ids shows an empty second id as a trailing "|".
void FakePodstawa(char16_t** Result, const char16_t* pElemId, const char16_t* pPodstawaId, DataTransfer::IInterface*) {
  gCalls << QStringLiteral("podstawa:") + FromExportedText(pElemId) + u'|' + FromExportedText(pPodstawaId);
  AssignExportedText(Result, QStringLiteral("<p>podstawa</p>"));
}

// Throws for the id "zły" after recording the call but before setting Result, so the module has to
// cope with an exception and no answer.
void FakePomoc(char16_t** Result, const char16_t* pElemId, const char16_t*, DataTransfer::IInterface*) {
  gCalls << QStringLiteral("pomoc:") + FromExportedText(pElemId);
  if (FromExportedText(pElemId) == u"zły") throw std::runtime_error("look-up failed");
  AssignExportedText(Result, QStringLiteral("<p>pomoc</p>"));
}

// Create hands the resolver to the module, which asks it for each export by name. With withHelp
// false the help look-up resolves to null while the legal-basis one stays bound.
std::unique_ptr<TPodstawaPrawnaModule> FakeModule(bool withHelp = true) {
  return TDLLBaseModule::Create<TPodstawaPrawnaModule>([withHelp](const char* name) -> void* {
    // The string_view makes this a comparison of characters; comparing the two char pointers would
    // compare addresses.
    if (std::string_view(name) == "GetPodstawaPrawna") return reinterpret_cast<void*>(&FakePodstawa);
    if (std::string_view(name) == "GetPlikiPomocy" && withHelp) return reinterpret_cast<void*>(&FakePomoc);
    return nullptr;
  });
}

class PodstawaPrawnaModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
};

// Braces are taken out of the element id wherever they stand: "PIT28.{X}.Kraj.Tekst" becomes
// "PIT28.X.Kraj.Tekst". The second id keeps its braces, as "{A}" shows, and the help look-up gets
// its element id unchanged.
TEST_F(PodstawaPrawnaModuleTest, BracesAreRemovedForTheLegalBasisOnly) {
  auto module = FakeModule();
  ASSERT_TRUE(module->IsLoaded());
  EXPECT_EQ(module->DLLHandle(), TDLLBaseModule::ProgramHandle());
  EXPECT_EQ(module->GetPodstawaPrawna(QStringLiteral("{5C9D92AB-BCD9-419f-B411-E7FC3C598C6A}"), {}, nullptr),
            u"<p>podstawa</p>");
  module->GetPodstawaPrawna(QStringLiteral("PIT28.{X}.Kraj.Tekst"), QStringLiteral("{A}"), nullptr);
  EXPECT_EQ(module->GetPlikiPomocy(QStringLiteral("{5C9D92AB-BCD9-419f-B411-E7FC3C598C6A}"), {}, nullptr), u"<p>pomoc</p>");
  EXPECT_EQ(gCalls, QStringList({"podstawa:5C9D92AB-BCD9-419f-B411-E7FC3C598C6A|", "podstawa:PIT28.X.Kraj.Tekst|{A}",
                                 "pomoc:{5C9D92AB-BCD9-419f-B411-E7FC3C598C6A}"}));
}

// IsLoaded needs both functions, yet the one that is bound can still be called. An unbound
// function and a throwing one look the same to the caller: an empty text and no exception.
TEST_F(PodstawaPrawnaModuleTest, ErrorsAndMissingFunctionsGiveAnEmptyPage) {
  auto module = FakeModule(false);
  EXPECT_FALSE(module->IsLoaded());
  EXPECT_EQ(module->GetPlikiPomocy(QStringLiteral("x"), {}, nullptr), QString());
  EXPECT_FALSE(module->GetPodstawaPrawna(QStringLiteral("x"), {}, nullptr).isEmpty());
  auto full = FakeModule();
  EXPECT_EQ(full->GetPlikiPomocy(QStringLiteral("zły"), {}, nullptr), QString());
}

// The fakes still exist after unloading, so the empty gCalls shows that the module gave up their
// addresses, not merely that the answers were empty.
TEST_F(PodstawaPrawnaModuleTest, AfterUnloadingNothingIsCalled) {
  auto module = FakeModule();
  module->UnloadDLL();
  EXPECT_FALSE(module->IsLoaded());
  EXPECT_EQ(module->GetPodstawaPrawna(QStringLiteral("x"), {}, nullptr), QString());
  EXPECT_EQ(module->GetPlikiPomocy(QStringLiteral("x"), {}, nullptr), QString());
  EXPECT_TRUE(gCalls.isEmpty());
}

// The look-ups read a store shared by the program, so it is filled before the calls and freed at
// the end.
TEST_F(PodstawaPrawnaModuleTest, BindsTheProgramsOwnExports) {
  auto module = TDLLBaseModule::Create<TPodstawaPrawnaModule>();
  ASSERT_TRUE(module->IsLoaded());
  EXPECT_EQ(module->DLLFileName(), u"Dekretor2017.dll");
  // The element is found by its GUID, written with braces in EaGuid and after an N, without
  // braces, in the reference section. PlikiPomocy and ReferPliki are empty, so the same id gives
  // text for the legal basis and nothing for help.
  LoadLegalTextStoreFrom(
      "<Root><PodstawaPrawna><Elem1 EaGuid=\"{00000000-0000-0000-0000-000000000001}\" IdUstawy=\"A\">"
      "<Title>Art. 1</Title><![CDATA[tekst]]><![CDATA[]]></Elem1></PodstawaPrawna><PlikiPomocy/>"
      "<ReferPodstawa><N00000000-0000-0000-0000-000000000001><N00000000-0000-0000-0000-000000000001/>"
      "</N00000000-0000-0000-0000-000000000001></ReferPodstawa><ReferPliki/></Root>");
  EXPECT_TRUE(module->GetPodstawaPrawna(QStringLiteral("{00000000-0000-0000-0000-000000000001}"), {}, nullptr)
                  .contains(QStringLiteral("tekst")));
  EXPECT_EQ(module->GetPlikiPomocy(QStringLiteral("{00000000-0000-0000-0000-000000000001}"), {}, nullptr), QString());
  FreeLegalTextStore();
}

}  // namespace

}  // namespace uPodstawaPrawnaModule_test

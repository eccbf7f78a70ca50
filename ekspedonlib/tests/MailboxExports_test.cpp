// The older mailbox interface as a host sees it: nine functions with a
// leading "_" found by name in the loaded library, working on the library's
// own mailbox.

#include "ekspedonlib/mailbox/UPocztaEDeklaracjeIntf.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

namespace MailboxExports_test {

namespace {

void* Library() {
  static void* handle = dlopen(EKSPEDONLIB_PATH, RTLD_NOW | RTLD_LOCAL);
  return handle;
}

template <class T>
T Bind(const char* name) {
  return reinterpret_cast<T>(dlsym(Library(), name));
}

TEST(MailboxExports, TheNineFunctionsAreExportedByName) {
  ASSERT_NE(Library(), nullptr) << dlerror();
  for (const char* name : {"_AddXML", "_AddXML2", "_ShowWizard", "_ShowWizardNew", "_GetStatus", "_RemoveXML",
                           "_SetEngineMode", "_TestEngineMode", "_ExtractDaneAutoryzujace"})
    EXPECT_NE(dlsym(Library(), name), nullptr) << name;
  // No "_AddXMLEx", and nothing of the mailbox without the underscore.
  EXPECT_EQ(dlsym(Library(), "_AddXMLEx"), nullptr);
  EXPECT_EQ(dlsym(Library(), "AddXML"), nullptr);
}

TEST(MailboxExports, AddReadAndRemoveThroughTheLibrary) {
  ASSERT_NE(Library(), nullptr) << dlerror();
  const auto add2 = Bind<TAddXML2>("_AddXML2");
  const auto getStatus = Bind<TGetStatus>("_GetStatus");
  const auto remove = Bind<TRemoveXML>("_RemoveXML");
  const auto mode = Bind<TSetEngineMode>("_SetEngineMode");
  ASSERT_TRUE(add2 && getStatus && remove && mode);
  const char* id = nullptr;
  ASSERT_EQ(add2("<a/>", "HOST-1", 301, "Tytu\xc5\x82", &id), -1);
  EXPECT_STREQ(id, "HOST-1");
  const char *ref = nullptr, *txt = nullptr, *upo = nullptr, *errors = nullptr;
  int32_t status = 0;
  EXPECT_EQ(getStatus("HOST-1", &ref, &status, &txt, &upo, 0, 0, &errors), -1);
  EXPECT_STREQ(ref, "HOST-1");
  EXPECT_EQ(status, 301);
  EXPECT_EQ(remove("HOST-1"), -1);
  EXPECT_EQ(getStatus("HOST-1", &ref, &status, &txt, &upo, 0, 0, &errors), 0);
  EXPECT_STREQ(ref, "");
  EXPECT_EQ(mode(3), -1);
  EXPECT_EQ(mode(4), 0);
}

}  // namespace

}  // namespace MailboxExports_test

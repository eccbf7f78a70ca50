#include "sending/USendToEDeklaracje.h"

#include "platform/CodePage.h"
#include "sending/tests/SendingLibrary.h"
#include "testing/TempFolder.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITIntf.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <QDir>

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace USendToEDeklaracje_test {

using sending_test::TFakeLibrary;
using sending_test::TNoLibrary;

namespace {

// A settlement with a PIT-37, two PIT/O annexes and a receipt annex.
struct TSettlement {
  // The order of the members matters: each is initialised from one declared above it, so set must
  // come first and pit before its annexes.
  TIntf<TDataTransferSet> set{new TDataTransferSet(rrPodatnika)};
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  TIntf<IDataTransferPITO> o1 = pit->GetDataTransferPITO(0, true);
  TIntf<IDataTransferPITO> o2 = pit->GetDataTransferPITO(1, true);
  TIntf<IDataTransferUPOA> upo = pit->GetDataTransferUPOA(0, true);
};

// Converts to the common form interface the bridge takes. The bridge finds a form again by this
// interface, so tests may convert anew on each call.
TIntf<IDataTransferForm> F(const TIntf<IDataTransferPITSkala>& p) { return TIntf<IDataTransferForm>(p); }
template <class I>
TIntf<IDataTransferForm> F(const TIntf<I>& p) {
  return TIntf<IDataTransferForm>(p);
}

// The section headers of a form-data text, with its last line.
QStringList Sections(const QString& text) {
  QStringList out;
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  for (const QString& l : lines)
    if (l.startsWith(QLatin1Char('['))) out << l;
  // The last line is added even though it is no header, so that one comparison also covers the
  // closing Count.
  out << lines.last();
  return out;
}

// Counts the host's save notices.
class TRecordingHost : public DataTransfer::TMainInterfacedObject, public virtual ISendToEdeklaracje_OnSaveData {
 public:
  void OnSaveData(const TIntf<ICustomSendToEDeklaracje>&, const TIntf<IDataTransferForm>& Form,
                  const QString& Data) override {
    Forms.push_back(Form.get());
    Records << Data;
  }
  // Raw pointers, used only to compare identity. The fixture's settlement holds the forms while
  // the test runs.
  std::vector<IDataTransferForm*> Forms;
  QStringList Records;
};

class BridgeTest : public ::testing::Test {
 protected:
  TFakeLibrary lib;
  TSettlement s;
  TIntf<TEkspedon> bridge{new TEkspedon(TIntf<IDataTransferSet>(s.set))};
};

TEST_F(BridgeTest, AFormWithoutDefinitionLeavesItsNumberToTheNextAndErrorsComeNewestFirst) {
  EXPECT_TRUE(bridge->AddForm(F(s.pit), "PIT37_24", "PIT-37", "PIT-37 (24)", ""));
  // A symbol without a definition is refused before a number is spent on it, so the next form
  // becomes 2 and not 3.
  EXPECT_FALSE(bridge->AddForm(F(s.o1), "BRAKDEF_1", "X", "X", ""));
  EXPECT_TRUE(bridge->AddForm(F(s.o2), "PIT36_25", "PIT-36", "PIT-36", ""));
  // A nil main form is refused silently too: below, only errors 12 and 11 come out.
  EXPECT_FALSE(bridge->AddForm(nullptr, "PIT37_24", "", "", ""));
  EXPECT_FALSE(bridge->AddChildForm(F(s.o1), F(s.upo), "UPOA", "", ""));  // o1 was never added
  EXPECT_FALSE(bridge->AddChildForm(F(s.pit), nullptr, "PITO", "", ""));   // no error for a nil child

  ASSERT_EQ(bridge->Forms().size(), 2u);
  EXPECT_EQ(bridge->Forms()[0]->ID, u"1");
  EXPECT_EQ(bridge->Forms()[1]->ID, u"2");
  EXPECT_EQ(bridge->Forms()[1]->Form.get(), F(s.o2).get());

  int id = -1;
  QString text;
  // Each call takes one error off the list, the newest first, so the child form's error 12
  // precedes the older 11.
  ASSERT_TRUE(bridge->GetLastError(id, text));
  EXPECT_EQ(id, 12);
  EXPECT_EQ(text, u"Nie dodano formularza głównego.");
  ASSERT_TRUE(bridge->GetLastError(id, text));
  EXPECT_EQ(id, 11);
  EXPECT_EQ(text, u"Brak definicji wysyłki do e-Deklaracji dla symbolu: BRAKDEF_1");
  // With nothing left the call returns false and also clears both outputs: id still held 11 from
  // the call before.
  EXPECT_FALSE(bridge->GetLastError(id, text));
  EXPECT_EQ(id, 0);
  EXPECT_TRUE(text.isEmpty());
}

TEST_F(BridgeTest, SendHandsOverDefinitionsAndTextInOrderAndUnregistersTheCallbacks) {
  // The annex o1 goes in first as a main form, so that the PIT-37 gets number 2 and its children
  // 2_1 and 2_2. Numbers follow the order of adding, not the kind of form.
  ASSERT_TRUE(bridge->AddForm(F(s.o1), "PIT36_25", "A", "A", ""));
  ASSERT_TRUE(bridge->AddForm(F(s.pit), "PIT37_24", "PIT-37", "Zeznanie", "Type=1\r\nStates=200\r\nIdRefs=abc"));
  ASSERT_TRUE(bridge->AddChildForm(F(s.pit), F(s.o2), "PITO_22A", "PIT/O", "Załącznik"));
  ASSERT_TRUE(bridge->AddChildForm(F(s.pit), F(s.upo), "UPOA", "UPO", "Potwierdzenie"));
  ASSERT_EQ(bridge->Forms()[1]->ChildForms->size(), 2u);
  EXPECT_EQ((*bridge->Forms()[1]->ChildForms)[0]->ID, u"2_1");
  EXPECT_EQ((*bridge->Forms()[1]->ChildForms)[1]->ID, u"2_2");

  EXPECT_TRUE(bridge->SendToEDeklaracje(0));
  // The order is the contract with the library: definitions, callbacks, data, wizard, then reading
  // back each main form, and last the withdrawal of the callbacks. The child symbols bring no
  // AddDigX of their own.
  EXPECT_EQ(lib.State().Calls, QStringList({"AddDigX PIT36_25_DIGX", "AddDigX PIT37_24_DIGX", "SetUPOPrint nil",
                                            "SetGetKwotaPop nil", "SetOnSaveData set", "AddData", "ShowWizard 1 0",
                                            "GetData 1 1", "GetData 2 1", "SetUPOPrint nil", "SetGetKwotaPop nil",
                                            "SetOnSaveData nil"}));
  EXPECT_FALSE(lib.State().OnSaveData);
  // Expected count: Form_1, Form_2 and Form_2_1 make 3. The record section [2] is not a form and
  // does not count, and form 1 has no record section because it was added with an empty record.
  ASSERT_EQ(lib.State().Data.size(), 1);
  const QString text = lib.State().Data[0];
  // The receipt annex is left out and not counted; the record follows the children.
  EXPECT_EQ(Sections(text), QStringList({"[Form_1]", "[Form_2]", "[Form_2_1]", "[2]", "[Formularze]", "Count=3"}));
  // A main form names its definition in DigXName. A child's section has no such line between Alias
  // and name, and points to its parent with MDID=2 instead.
  EXPECT_TRUE(text.contains(QStringLiteral("[Form_2]\r\nsymbol=PIT37_24\r\nID=2\r\nAlias=PIT-37\r\n"
                                           "DigXName=PIT37_24_DIGX\r\nname=Zeznanie\r\nType=01\r\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("ID=2_1\r\nAlias=PIT/O\r\nname=Załącznik\r\nType=01\r\nMDID=2\r\n")));
  // The stored record goes out unchanged, so its Type=1 stays as it is beside the Type=01 of the
  // form sections.
  EXPECT_TRUE(text.contains(QStringLiteral("[2]\r\nType=1\r\nStates=200\r\nIdRefs=abc\r\n[Formularze]")));
  // More than ten line breaks show that the definition's whole text was handed over, not just its
  // name.
  EXPECT_TRUE(lib.State().DigX.value("PIT37_24_DIGX").count(QStringLiteral("\r\n")) > 10);
}

// stored is the record as passed to AddForm; written is what must stand between the [1] header and
// the closing [Formularze].
struct RecordCase {
  const char* what;
  QString stored;
  QString written;
};

// BridgeTest is already a test fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would add a second Test base.
class StoredRecordTest : public BridgeTest, public ::testing::WithParamInterface<RecordCase> {};

// The check spans from the record's header to the final count, so an extra or missing line between
// them fails as well.
TEST_P(StoredRecordTest, IsWrittenAsItsLines) {
  ASSERT_TRUE(bridge->AddForm(F(s.pit), "PIT37_24", "PIT-37", "Z", GetParam().stored));
  bridge->SendToEDeklaracje(0);
  ASSERT_EQ(lib.State().Data.size(), 1);
  EXPECT_TRUE(lib.State().Data[0].contains(QStringLiteral("\r\n[1]\r\n") + GetParam().written +
                                           QStringLiteral("\r\n[Formularze]\r\nCount=1")))
      << lib.State().Data[0].toStdString();
}

// A record may also be stored as the hexadecimal digits of its CP1250 bytes: "Ty" is 5479 and "ż"
// is bf. In the second case 00FFFF follows the text, and nothing from the zero byte on may reach
// the written record.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredRecordTest,
    ::testing::Values(RecordCase{"plain", "Type=1\r\nStates=200", "Type=1\r\nStates=200"},
                      RecordCase{"hexadecimal",
                                 QString::fromLatin1(UnicodeToCp1250(QStringLiteral("Type=1\r\nIdRefs=żx")).toHex()) +
                                     QStringLiteral("00FFFF"),
                                 "Type=1\r\nIdRefs=żx"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(BridgeTest, AnEmptySetStillOpensTheWizardWithACountOfNothing) {
  EXPECT_TRUE(bridge->SendToEDeklaracje(0));
  ASSERT_EQ(lib.State().Data.size(), 1);
  // The count section is written even for zero forms and is then the whole text, with no line
  // break after it.
  EXPECT_EQ(lib.State().Data[0], u"[Formularze]\r\nCount=0");
  EXPECT_TRUE(lib.State().Calls.contains(QStringLiteral("ShowWizard 1 0")));
}

// Plays the library's side by raising save notices during the run, then checks what the bridge
// read, what it kept and what it passed to the host.
TEST_F(BridgeTest, TheLibrarysSaveNoticeReadsOnlyAnExactTopLevelFormAndTellsTheHost) {
  TIntf<TRecordingHost> host(new TRecordingHost);
  bridge->SetOnSaveData(TIntf<ISendToEdeklaracje_OnSaveData>(host));
  ASSERT_TRUE(bridge->AddForm(F(s.pit), "PIT37_24", "PIT-37", "Z", ""));
  ASSERT_TRUE(bridge->AddChildForm(F(s.pit), F(s.o1), "PITO_22A", "PIT/O", "O"));
  // Both lists end with the newest entry: of 301,200 and aaa,bbb the bridge must report 200 and
  // bbb.
  const QString record = QStringLiteral("Type=1\r\nStates=301,200\r\nIdRefs=aaa,bbb\r\nzip=1");
  // The child 1_1 has a record of its own, so a bridge that did ask for it would get one and the
  // checks below would notice.
  lib.State().Records = {{"1", record}, {"1_1", "States=400\r\nIdRefs=zzz"}};
  // Three notices: a child's number, a number that belongs to no form, and the one top-level form.
  // Only the last may cause a read.
  lib.State().DuringRun = [](FakeEkspedonState& st) {
    st.OnSaveData->OnSaveData("1_1", "");
    st.OnSaveData->OnSaveData("2", "");
    st.OnSaveData->OnSaveData("1", "");
  };

  EXPECT_TRUE(bridge->SendToEDeklaracje(0));
  // One read in all: the form is not read a second time once the wizard returns, unlike in the
  // send test above, where no notice came.
  EXPECT_EQ(lib.State().Calls.filter(QStringLiteral("GetData")), QStringList({"GetData 1 1"}));
  EXPECT_EQ(bridge->eDekStatus(F(s.pit)), u"200");
  EXPECT_EQ(bridge->eDekNrRef(F(s.pit)), u"bbb");
  // The record is kept whole, with lines such as zip=1 that the bridge does not report separately.
  EXPECT_EQ(bridge->eDekUPOData(F(s.pit)), record);
  EXPECT_TRUE(bridge->eDekStatus(F(s.o1)).isEmpty());
  ASSERT_EQ(host->Forms.size(), 1u);
  EXPECT_EQ(host->Forms[0], F(s.pit).get());
  EXPECT_EQ(host->Records, QStringList({record}));

  // A later record with empty lists keeps the last status and number.
  lib.State().Records["1"] = "Type=1\r\nStates=\r\nzip=1";
  // This record has an empty States and no IdRefs line at all. Neither may overwrite the earlier
  // 200 and bbb.
  bridge->SendToEDeklaracje(0);
  EXPECT_EQ(bridge->eDekStatus(F(s.pit)), u"200");
  EXPECT_EQ(bridge->eDekNrRef(F(s.pit)), u"bbb");
}

// The exception must reach the caller, but only after the three callbacks are withdrawn; otherwise
// the library would keep a pointer into a bridge that may be gone.
TEST_F(BridgeTest, ALibraryExceptionPassesAfterTheCallbacksAreUnregistered) {
  lib.State().DuringRun = [](FakeEkspedonState&) { throw std::runtime_error("wizard"); };
  EXPECT_THROW(bridge->SendToEDeklaracje(0), std::runtime_error);
  const QStringList calls = lib.State().Calls;
  // Stops here if there are fewer than three calls, since the start index for mid would be
  // negative.
  ASSERT_GE(calls.size(), 3);
  EXPECT_EQ(calls.mid(calls.size() - 3), QStringList({"SetUPOPrint nil", "SetGetKwotaPop nil", "SetOnSaveData nil"}));
  EXPECT_FALSE(lib.State().OnSaveData);
}

// A symbol may begin with PIT or with P, and its definition may be stored under the other
// spelling. The alternative name swaps the head in either direction: PIT28_20 gives P28_20 and
// P36L_14 gives PIT36L_14.
TEST_F(BridgeTest, DefinitionsAreFoundUnderEitherSpellingOfTheSymbolsHead) {
  EXPECT_EQ(DIGXResourceName("PIT37_24"), u"PIT37_24_DIGX");
  EXPECT_EQ(DIGXAlternativeResourceName("PIT28_20"), u"P28_20_DIGX");
  EXPECT_EQ(DIGXAlternativeResourceName("P36L_14"), u"PIT36L_14_DIGX");

  const QString digx = bridge->GetDIGX(nullptr, "PIT28_20");
  EXPECT_GT(digx.count(QStringLiteral("\r\n")), 10);
  int index = -1;
  // The list is searched by the symbol that was asked for, without regard to case, while the entry
  // records the resource name under which the definition was really found.
  ASSERT_TRUE(bridge->DIGXList().FindByFormSymbol("pit28_20", index));
  EXPECT_EQ(bridge->DIGXList().Items()[index].DIGXName, u"P28_20_DIGX");

  // When both spellings fail the text is empty, and error 11 names the symbol as the caller gave
  // it.
  EXPECT_TRUE(bridge->GetDIGX(nullptr, "XYZ_1").isEmpty());
  int id = 0;
  QString text;
  ASSERT_TRUE(bridge->GetLastError(id, text));
  EXPECT_EQ(id, 11);
  EXPECT_TRUE(text.endsWith(u"XYZ_1"));
}

TEST(DIGXResourceTest, PackedTextsAreUnpackedAsWideTextAndDamageGivesNothing) {
  const QString def = QStringLiteral("[Definicja]\r\nNazwa=Zażółć\r\nx=1");
  // The packed form holds UTF-16 text, two bytes for each unit, hence the doubled size.
  QByteArray wide(reinterpret_cast<const char*>(def.utf16()), def.size() * 2);
  // The zipdeflate: prefix selects unpacking and wide text. Without it the same bytes are read as
  // plain CP1250, as in the next check.
  EXPECT_EQ(DIGXResourceLines("zipdeflate:" + ZLibCompress(wide)), def.split("\r\n"));
  EXPECT_EQ(DIGXResourceLines(UnicodeToCp1250(def)), def.split("\r\n"));
  // A stream that cannot be unpacked gives no lines at all, not a partial definition.
  EXPECT_TRUE(DIGXResourceLines("zipdeflate:not a stream").isEmpty());
}

TEST(BridgeLibraryTest, AMissingLibraryOrInterfaceIsReportedAndNothingIsRegistered) {
  {
    TNoLibrary none;
    TIntf<TEkspedon> bridge(new TEkspedon(QString()));
    EXPECT_FALSE(bridge->SendToEDeklaracje(0));
    // Asking for the status procedure without a library gives null, so callers have to check it
    // before the cast.
    EXPECT_EQ(bridge->GetReadStatusProc(), nullptr);
    int id = 0;
    QString text;
    ASSERT_TRUE(bridge->GetLastError(id, text));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(text, QStringLiteral("Nie znaleziono modułu wysyłania do systemu E-Deklaracje: ") +
                        QString::fromLatin1(EkspedonLibFileName));
  }
  {
    // This library loads but does not supply the interface, which is a different failure with its
    // own number: 2, where a missing library gives 1.
    TFakeLibrary lib(QStringLiteral(FAKE_EKSPEDONLIB_NOINTF_PATH));
    TIntf<TEkspedon> bridge(new TEkspedon(QString()));
    EXPECT_EQ(bridge->Intf(), nullptr);
    int id = 0;
    QString text;
    ASSERT_TRUE(bridge->GetLastError(id, text));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(text, u"Nie znaleziono interfejsu wysyłki do systemu E-Deklaracje.");
    EXPECT_TRUE(lib.State().Calls.isEmpty());
  }
}

// A bridge built from a ready text needs no data set or forms. The text goes to the library as it
// is, and with no forms there is nothing to read back.
TEST(BridgeLibraryTest, ABridgeWithoutASetReachesTheStatusQueryAndSendsAReadyText) {
  TFakeLibrary lib;
  TIntf<TEkspedon> bridge(new TEkspedon(QStringLiteral("[Formularze]\r\nCount=0")));
  // The procedure comes back untyped; the cast must name exactly the signature the library
  // exports.
  auto readStatus = reinterpret_cast<TEkspedonReadStatus>(bridge->GetReadStatusProc());
  ASSERT_NE(readStatus, nullptr);
  EXPECT_TRUE(bridge->SendToEDeklaracje(0));
  EXPECT_EQ(lib.State().Data, QStringList({"[Formularze]\r\nCount=0"}));
  EXPECT_TRUE(lib.State().Calls.filter("GetData").isEmpty());
}

// ---- the extracted copy ------------------------------------------------------------------------

// Every request for the sending library is a call into it to come: what the
// program keeps unwritten for it (the settings) is written before a new load
// and again while the library is already held.
TEST(SendingLibraryRequest, WhatTheProgramKeepsUnwrittenIsWrittenFirstEveryTime) {
  // Both hooks write into one log, so it shows their order as well as their number.
  QStringList log;
  SetBeforeOutsideLibraryCall([&log] { log << QStringLiteral("write"); });
  SetEkspedonLibSource([&log](QString& error) {
    log << QStringLiteral("load");
    return sending_test::LoadFile(QStringLiteral(FAKE_EKSPEDONLIB_PATH), error);
  });
  QString error;
  std::shared_ptr<TLoadedLibrary> first = AcquireEkspedonLib(error);
  ASSERT_TRUE(first) << error.toStdString();
  ASSERT_FALSE(log.isEmpty());
  EXPECT_EQ(log.first(), QStringLiteral("write"));
  // How many writes the first load makes is left open. Only the single further one for the second
  // request is fixed.
  const qsizetype writes = log.count(QStringLiteral("write"));
  // While first holds the library a new request returns the same instance, so load stays at one
  // and only the write is repeated.
  EXPECT_EQ(AcquireEkspedonLib(error), first);
  EXPECT_EQ(log.count(QStringLiteral("write")), writes + 1);
  EXPECT_EQ(log.count(QStringLiteral("load")), 1);
  // The library is released, then both hooks are cleared: they capture the local log by reference
  // and would outlive it in later tests.
  first.reset();
  SetEkspedonLibSource({});
  SetBeforeOutsideLibraryCall({});
}

class ExtractedCopyTest : public koltar::testing::TempFolderTest {};

TEST_F(ExtractedCopyTest, ATamperedCopyIsReplacedBeforeLoadingAndNeverLoaded) {
  QFile real(QStringLiteral(FAKE_EKSPEDONLIB_PATH));
  ASSERT_TRUE(real.open(QIODevice::ReadOnly));
  const QByteArray bytes = real.readAll();
  // The altered content is itself a real library, so the refusal below comes from the comparison
  // of bytes and not from a file the system cannot load.
  QFile other(QStringLiteral(FAKE_EKSPEDONLIB_NOINTF_PATH));
  ASSERT_TRUE(other.open(QIODevice::ReadOnly));
  const QByteArray tampered = other.readAll();

  const QString folder = temp.FilePath("lib");
  QString error;
  const QString path = WriteVerifiedCopy(bytes, folder, EkspedonLibFileName, error);
  ASSERT_FALSE(path.isEmpty()) << error.toStdString();
  // Group and others must have neither read nor write rights on the folder that was just created.
  EXPECT_EQ(QFile::permissions(folder) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());

  // Someone changes the copy: loading it as the embedded library refuses.
  temp.Write("lib/" + QString::fromLatin1(EkspedonLibFileName), tampered);
  // The loader gets the expected bytes along with the path and compares the file with them before
  // it loads anything.
  EXPECT_EQ(LoadVerifiedLibrary(path, bytes, error), nullptr);
  EXPECT_TRUE(error.contains(u"niezgodna"));

  // Writing again puts the embedded bytes back, and that copy loads.
  EXPECT_EQ(WriteVerifiedCopy(bytes, folder, EkspedonLibFileName, error), path);
  std::shared_ptr<TLoadedLibrary> lib = LoadVerifiedLibrary(path, bytes, error);
  ASSERT_TRUE(lib) << error.toStdString();
  // A symbol resolved from the restored file shows that it was really loaded, not merely accepted.
  EXPECT_NE(lib->Resolve(kGetEkspedonLibMainExIntfName), nullptr);

  // A relative path or a file name with a folder never loads.
  EXPECT_EQ(LoadVerifiedLibrary(EkspedonLibFileName, bytes, error), nullptr);
  // The file name must be a bare name: "../x.so" would place the copy outside the folder, so the
  // result is an empty path.
  EXPECT_TRUE(WriteVerifiedCopy(bytes, folder, "../x.so", error).isEmpty());
}

TEST_F(ExtractedCopyTest, AnOpenFolderIsClosedToOthers) {
  const QString folder = temp.FilePath("open");
  ASSERT_TRUE(QDir().mkpath(folder));
  // The rights are set explicitly because those from mkpath depend on the process's umask.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::WriteGroup);
  QString error;
  // The folder already exists here, so the call has to tighten the rights it finds and not just
  // choose them when creating one.
  EXPECT_TRUE(EnsurePrivateFolder(folder, error)) << error.toStdString();
  EXPECT_EQ(QFile::permissions(folder) & (QFileDevice::ReadOther | QFileDevice::WriteGroup),
            QFileDevice::Permissions());
}

}  // namespace

}  // namespace USendToEDeklaracje_test

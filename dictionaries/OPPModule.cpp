/*
 * Unpacks the list into its non-blank text lines, turns a line into an item when it is first asked
 * for, and draws items at random by weight. FLines and FItems share their indexes, so loading
 * resizes both together. A draw reads its candidates through GetItem, so the first one builds the
 * whole list, banners included.
 */
#include "dictionaries/OPPModule.h"

#include "platform/CodePage.h"
#include "platform/ProgramResources.h"
#include "platform/TextFormat.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <QBuffer>

#include <chrono>
#include <mutex>
#include <random>

namespace {

// The list is a few kilobytes; anything far larger is not the program's.
constexpr qsizetype kOPPListLimit = qsizetype(4) * 1024 * 1024;

// The program's generator, seeded from the clock once.
std::uint64_t ProgramRandom(std::uint64_t bound) {
  // The generator keeps its state between calls and is shared by all modules, so a draw holds the
  // lock. bound must be at least 1, since 0 - 1 would wrap round.
  static std::mutex lock;
  static std::mt19937_64 generator(
      std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
  const std::lock_guard<std::mutex> guard(lock);
  return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(generator);
}

}  // namespace

TOPPModule::TOPPModule(TRandom random) : FRandom(random ? std::move(random) : TRandom(ProgramRandom)) {
  QByteArray packed;
  if (!FindProgramResource(QStringLiteral("LISTA_OPP"), packed)) throw EResourceNotFound(QStringLiteral("LISTA_OPP"));
  LoadOPPList(packed);
}

TOPPModule::TOPPModule(TFromLines, QStringList lines, TRandom random)
    : FLines(std::move(lines)), FRandom(random ? std::move(random) : TRandom(ProgramRandom)) {
  FItems.resize(std::size_t(FLines.size()));
}

std::unique_ptr<TOPPModule> TOPPModule::FromPacked(const QByteArray& packed, TRandom random) {
  // The constructor is private, which std::make_unique could not reach.
  std::unique_ptr<TOPPModule> module(new TOPPModule(TFromLines{}, {}, std::move(random)));
  module->LoadOPPList(packed);
  return module;
}

void TOPPModule::LoadOPPList(const QByteArray& packed) {
  const QString text = Cp1250ToUnicode(ZLibInflateOrThrow(packed, kOPPListLimit));
  FLines.clear();
  for (const QString& line : TextLines(text))
    if (!line.trimmed().isEmpty()) FLines << line;
  // Resizing alone would keep items built from earlier lines; clearing also ends the life of
  // pointers GetItem gave out.
  FItems.clear();
  FItems.resize(std::size_t(FLines.size()));
}

const TOPPItem* TOPPModule::GetItem(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  std::unique_ptr<TOPPItem>& slot = FItems[std::size_t(index)];
  if (!slot) {
    auto item = std::make_unique<TOPPItem>(ReadOPPListLine(FLines[index]));
    if (!item->Banner.isEmpty()) {
      QBuffer banner(&item->BannerBitmap);
      banner.open(QIODevice::WriteOnly);
      LoadResourceToStream(item->Banner, banner);  // a missing one raises
    }
    // Stored last, so a banner that raises leaves the slot empty and the next request tries again.
    slot = std::move(item);
  }
  return slot.get();
}

const TOPPItem* TOPPModule::GetRandomRecord(const TOPPItem* exclude) {
  // Every organisation outside `exclude` enters the draw once per share.
  std::vector<std::pair<const TOPPItem*, std::uint64_t>> entries;
  std::uint64_t total = 0;
  for (int i = 0; i < Count(); ++i) {
    const TOPPItem* item = GetItem(i);
    // The exclusion compares addresses, so `exclude` must come from this module's own GetItem.
    if (item == exclude || item->ileUdzialow <= 0) continue;
    total += std::uint64_t(item->ileUdzialow);
    entries.emplace_back(item, total);
  }
  if (total == 0) return nullptr;
  const std::uint64_t r = FRandom(total);
  // With shares 3, 0 and 2 the running totals are 3 and 5: a draw of 0 to 2 takes the first item,
  // 3 or 4 the third.
  for (const auto& [item, upTo] : entries)
    if (r < upTo) return item;
  return entries.back().first;
}

void TOPPModule::SetRandomRecord() {
  // With no candidate the earlier choice stays.
  if (const TOPPItem* item = GetRandomRecord(nullptr)) FOPPRecord = {item->KRS, item->Nazwa, false};
}

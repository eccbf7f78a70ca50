/*
 * Finds the version record in an ELF file and turns its text into a TVersionResource.
 * ReadVersionSection checks the file header, loads the section name table, looks for
 * kVersionSectionName and hands that section's bytes to ParseVersionSection, which works line by
 * line. Section sizes come from the file, so they are checked against its length and a fixed limit
 * before a buffer is sized by them. Damaged headers or malformed version numbers give nullopt
 * rather than a partial record.
 */
#include "vosk2lib/VersionSection.h"

#include <QFile>
#include <QStringList>

#include <elf.h>

#include <cstring>

namespace {

constexpr qint64 kMaxSectionSize = 64 * 1024;
constexpr int kMaxSections = 4096;

// A short read counts as failure, so callers never go on with a partly filled struct.
bool ReadAt(QFile& f, qint64 offset, void* out, qint64 size) {
  return offset >= 0 && f.seek(offset) && f.read(static_cast<char*>(out), size) == size;
}

// "5.1" gives ms 0x00050001 and ls 0, as missing parts count as 0. A part over 0xFFFF is refused
// because it would spill into its neighbour; ms and ls are written only on success.
bool ParseVersion(const QString& text, std::uint32_t& ms, std::uint32_t& ls) {
  const QStringList parts = text.split(QLatin1Char('.'));
  if (parts.isEmpty() || parts.size() > 4) return false;
  std::uint32_t v[4] = {0, 0, 0, 0};
  for (int i = 0; i < parts.size(); ++i) {
    bool ok = false;
    const uint n = parts[i].toUInt(&ok);
    if (!ok || n > 0xFFFF) return false;
    v[i] = n;
  }
  ms = (v[0] << 16) | v[1];
  ls = (v[2] << 16) | v[3];
  return true;
}

}  // namespace

std::optional<TVersionResource> ParseVersionSection(const QByteArray& text) {
  const qsizetype nul = text.indexOf('\0');
  const QString body = QString::fromUtf8(nul < 0 ? text : text.left(nul));
  TVersionResource r;
  QList<QPair<QString, QString>> strings;
  bool haveFile = false;
  for (const QString& line : body.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Rejects a line without "=" or with nothing before it; a second "=" belongs to the value.
    if (eq <= 0) return std::nullopt;
    const QString name = line.left(eq);
    const QString value = line.mid(eq + 1);
    if (name == QLatin1String("FileVersion")) {
      if (!ParseVersion(value, r.Fixed.dwFileVersionMS, r.Fixed.dwFileVersionLS)) return std::nullopt;
      haveFile = true;
    } else if (name == QLatin1String("ProductVersion")) {
      if (!ParseVersion(value, r.Fixed.dwProductVersionMS, r.Fixed.dwProductVersionLS)) return std::nullopt;
    } else if (name == QLatin1String("FileType")) {
      r.Fixed.dwFileType = value.toUInt();
    } else if (name == QLatin1String("Translation")) {
      bool ok = false;
      const uint t = value.toUInt(&ok, 16);
      if (!ok || value.size() != 8) return std::nullopt;
      r.Translations.append(TVersionTranslation{std::uint16_t(t >> 16), std::uint16_t(t & 0xFFFF)});
    } else if (name.startsWith(QLatin1String("S:"))) {
      // Held back until the loop ends, because the key comes from the first Translation line,
      // which may follow.
      strings.append({name.mid(2), value});
    }
  }
  if (!haveFile) return std::nullopt;
  // The strings are filed under the first translation only; without one they are dropped.
  if (!r.Translations.isEmpty()) {
    const TVersionTranslation& t = r.Translations.first();
    const QString key = QStringLiteral("%1%2").arg(t.Language, 4, 16, QLatin1Char('0')).arg(t.CodePage, 4, 16, QLatin1Char('0')).toUpper();
    r.StringFileInfo.append({key, strings});
  }
  return r;
}

std::optional<TVersionResource> ReadVersionSection(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  Elf64_Ehdr eh{};
  if (!ReadAt(f, 0, &eh, sizeof eh)) return std::nullopt;
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
      eh.e_ident[EI_DATA] != ELFDATA2LSB || eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shnum == 0 ||
      eh.e_shnum > kMaxSections || eh.e_shstrndx >= eh.e_shnum)
    return std::nullopt;
  const qint64 fileSize = f.size();
  auto header = [&](int i, Elf64_Shdr& sh) {
    return ReadAt(f, qint64(eh.e_shoff) + qint64(i) * qint64(sizeof sh), &sh, sizeof sh);
  };
  auto inFile = [&](const Elf64_Shdr& sh) {
    // Comparing the offset first keeps the unsigned subtraction from wrapping around.
    return sh.sh_offset <= Elf64_Off(fileSize) && sh.sh_size <= Elf64_Xword(fileSize) - sh.sh_offset;
  };
  Elf64_Shdr names{};
  if (!header(eh.e_shstrndx, names) || !inFile(names) || names.sh_size > 16 * 1024 * 1024) return std::nullopt;
  QByteArray strtab(qsizetype(names.sh_size), '\0');
  if (!ReadAt(f, qint64(names.sh_offset), strtab.data(), strtab.size())) return std::nullopt;
  for (int i = 0; i < eh.e_shnum; ++i) {
    Elf64_Shdr sh{};
    if (!header(i, sh)) return std::nullopt;
    if (sh.sh_name >= Elf64_Word(strtab.size())) continue;
    // The comparison stops even if the table lacks a final NUL, because QByteArray keeps one after
    // its data.
    if (std::strcmp(strtab.constData() + sh.sh_name, kVersionSectionName) != 0) continue;
    // A SHT_NOBITS section has no bytes in the file to read.
    if (sh.sh_type == SHT_NOBITS || !inFile(sh) || qint64(sh.sh_size) > kMaxSectionSize) return std::nullopt;
    QByteArray data(qsizetype(sh.sh_size), '\0');
    if (!ReadAt(f, qint64(sh.sh_offset), data.data(), data.size())) return std::nullopt;
    return ParseVersionSection(data);
  }
  return std::nullopt;
}

/*
 * Builds fuzz inputs by random edits of bytes, with every choice drawn through Pick from the one
 * generator FRng. Next takes a stored seed and passes it to Mutate, which applies its edits in
 * sequence, each to the result of the one before; texts make the same trip as UTF-8. Since all
 * calls advance the same generator, an input depends on every draw before it, and repeating it
 * needs the same calls in the same order since construction. The free functions turn alphabets and
 * texts into the byte arrays that the constructor takes.
 */
#include "testing/FuzzMutator.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace koltar::testing {

namespace {
// Values at and just past the limits of 8-, 16-, 32- and 64-bit integers, one beyond the range of
// a double, and one that is no number.
const char* const kNumbers[] = {"0", "-1", "1", "255", "256", "65535", "2147483647", "2147483648", "-2147483649",
                                "9223372036854775807", "99999999999999999999", "1e400", "NaN"};
}  // namespace

SeededMutator::SeededMutator(std::uint32_t pSeed, std::vector<QByteArray> pTokens, std::vector<QByteArray> pSeeds)
    : FRng(pSeed), FTokens(std::move(pTokens)), FSeeds(std::move(pSeeds)) {}

int SeededMutator::Pick(int n) {
  // The distribution needs a lower bound that is not above the upper one, so n <= 0 is answered
  // without a draw and leaves the generator where it was.
  return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(FRng);
}

QByteArray SeededMutator::Mutate(QByteArray data) {
  const int steps = 1 + Pick(4);
  for (int s = 0; s < steps; ++s) {
    // Taken anew in each step, because the step before may have changed the length.
    const int size = int(data.size());
    switch (Pick(7)) {
      case 0:  // change a byte
        if (size) data[Pick(size)] = char(Pick(256));
        break;
      case 1:  // insert a token of the language
        if (!FTokens.empty()) {
          data.insert(Pick(size + 1), FTokens[std::size_t(Pick(int(FTokens.size())))]);
        } else {
          data.insert(Pick(size + 1), char(Pick(256)));
        }
        break;
      case 2: {  // remove a range
        if (!size) break;
        const int at = Pick(size);
        // The length is capped by what follows at: with 10 bytes and at = 7 it is 1 to 3.
        data.remove(at, 1 + Pick(std::min(200, size - at)));
        break;
      }
      case 3: {  // duplicate a range
        if (!size) break;
        const int at = Pick(size);
        data.insert(Pick(size + 1), data.mid(at, 1 + Pick(std::min(400, size - at))));
        break;
      }
      case 4: {  // move a range
        if (!size) break;
        const int at = Pick(size);
        const QByteArray piece = data.mid(at, 1 + Pick(std::min(60, size - at)));
        data.remove(at, piece.size());
        // The target is drawn from the shortened length: 100 bytes less a piece of 30 leave the
        // positions 0 to 70.
        data.insert(Pick(int(data.size()) + 1), piece);
        break;
      }
      case 5: {  // splice in a piece of another seed
        if (FSeeds.empty()) break;
        const QByteArray& other = FSeeds[std::size_t(Pick(int(FSeeds.size())))];
        if (other.isEmpty()) break;
        const int at = Pick(int(other.size()));
        // mid() stops at the end of the other seed, so the length needs no cap here.
        data.insert(Pick(size + 1), other.mid(at, 1 + Pick(400)));
        break;
      }
      default: {  // replace a run of digits by an extreme number
        // Gives up after 20 probes that hit no digit, so data without digits passes unchanged.
        for (int tries = 0; tries < 20 && size; ++tries) {
          int at = Pick(size);
          if (data[at] < '0' || data[at] > '9') continue;
          // The probe may land inside a number, so both ends are widened: in "a12b" a hit on the 2
          // gives at = 1 and end = 3. A minus sign is not part of the run and stays.
          int end = at;
          while (at > 0 && data[at - 1] >= '0' && data[at - 1] <= '9') --at;
          while (end < size && data[end] >= '0' && data[end] <= '9') ++end;
          data.replace(at, end - at, kNumbers[Pick(int(std::size(kNumbers)))]);
          break;
        }
        break;
      }
    }
  }
  return data;
}

QString SeededMutator::Mutate(const QString& pText) { return QString::fromUtf8(Mutate(pText.toUtf8())); }

QByteArray SeededMutator::Next() {
  if (FSeeds.empty()) return Mutate(QByteArray());
  // Mutate works on its own copy, so the stored seeds stay as they were given.
  return Mutate(FSeeds[std::size_t(Pick(int(FSeeds.size())))]);
}

std::vector<QByteArray> CharTokens(const QByteArray& pAlphabet) {
  std::vector<QByteArray> out;
  for (char c : pAlphabet) out.push_back(QByteArray(1, c));
  return out;
}

std::vector<QByteArray> CharTokens(const QString& pAlphabet) {
  std::vector<QByteArray> out;
  for (QChar c : pAlphabet) out.push_back(QString(c).toUtf8());
  return out;
}

std::vector<QByteArray> Utf8(const std::vector<QString>& pTexts) {
  std::vector<QByteArray> out;
  for (const QString& t : pTexts) out.push_back(t.toUtf8());
  return out;
}

std::vector<QByteArray> Utf8(const QStringList& pTexts) { return Utf8(std::vector<QString>(pTexts.begin(), pTexts.end())); }

}  // namespace koltar::testing

#pragma once

// One seeded mutator for the bounded fuzz runs of the test programs: the same
// seed gives the same inputs on every machine, so a failing input is found
// again by its run number.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>
#include <vector>

namespace koltar::testing {

class SeededMutator {
 public:
  // pTokens are pieces of the input language (tags, separators, numbers)
  // that the mutator inserts whole; pSeeds are inputs spliced into others.
  explicit SeededMutator(std::uint32_t pSeed, std::vector<QByteArray> pTokens = {},
                         std::vector<QByteArray> pSeeds = {});

  // A uniformly chosen number in [0, n); 0 when n <= 0.
  int Pick(int n);
  std::mt19937& Rng() { return FRng; }

  // One to four edits of the bytes: a byte changed, a token inserted, a range
  // removed, duplicated or moved, a piece of another seed spliced in, a digit
  // run replaced by an extreme number.
  QByteArray Mutate(QByteArray pData);
  // The same over a text (UTF-8 through the byte mutator; invalid sequences
  // become replacement characters, as a reader of outside text sees them).
  QString Mutate(const QString& pText);
  // A seed chosen at random and mutated; an empty input when there are none.
  QByteArray Next();
  // The same as a text (seeds given as texts are kept in UTF-8).
  QString NextText() { return QString::fromUtf8(Next()); }

 private:
  std::mt19937 FRng;
  std::vector<QByteArray> FTokens;
  std::vector<QByteArray> FSeeds;
};

// The characters of an alphabet as tokens of one character each: the bytes
// of a byte alphabet, the characters of a text alphabet in UTF-8.
std::vector<QByteArray> CharTokens(const QByteArray& pAlphabet);
std::vector<QByteArray> CharTokens(const QString& pAlphabet);
// Texts (seeds, tokens) in UTF-8, for the mutator.
std::vector<QByteArray> Utf8(const std::vector<QString>& pTexts);
std::vector<QByteArray> Utf8(const QStringList& pTexts);

}  // namespace koltar::testing

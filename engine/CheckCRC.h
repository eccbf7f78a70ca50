#pragma once

// Check routines for the identifiers and codes that forms carry: PESEL (with
// the birth date it encodes), NIP, REGON, bank account numbers (Polish and
// IBAN), tax micro-accounts, postal codes and e-mail addresses.
//
// Every routine is stateless: it takes texts and plain values and returns a
// result, never raises and never shows anything. A digit is 0-9; a letter in
// the account routines is A-Z only. Positions in comments are 1-based, as the
// printed forms count them.

#include <QString>

// Removes spaces (character 32, not tabs) from both ends of `text`.
void TrimSpaces(QString& text);

// True when some character is not a digit 0-9; false for an empty text.
bool HasNonDigit(const QString& text);

// PESEL: 11 digits (surrounding spaces ignored) with a valid check digit.
bool CheckPESEL(const QString& text);

// The birth date a PESEL encodes, as a day number (days since 30 December
// 1899, as the date fields hold it); 0 when the text is not 6 to 11 digits or
// the date is impossible. Month offsets 20, 40, 60 and 80 mark the centuries
// 2000, 2100, 2200 and 1800; no offset is 1900.
double DataUrodzeniaZPESEL(const QString& text);

// True when the PESEL is not valid (nothing to compare), otherwise true only
// when the date it encodes is the day of `date` (the time of day is ignored).
bool CheckPESELZDataUrodzenia(const QString& pesel, double date);

// NIP: 10 digits with a valid check digit, written plain or in one of the
// dashed shapes 123-456-78-90, 123-45-67-890, 123-45-678-90, 123-456-7-890.
bool CheckNIP(const QString& text);

// REGON: 9 to 14 digits (a dash at position 10 allowed) whose first nine
// carry a valid check digit; the digits after the ninth are not examined.
bool CheckREGON(const QString& text);

// Rough kind of an identifier text (not trimmed): 0 empty, 1 other,
// 2 NIP-like, 3 PESEL-like (exactly 11 digits).
int RozpoznajRodzajIdentyfikatora(const QString& text);

// Account numbers.
// Keeps digits and letters A-Z.
QString TylkoAlfanumeryczne(const QString& text);
// Replaces every letter A-Z by its two-digit number (A = 10 ... Z = 35).
QString IBANLiteryNaCyfry(const QString& text);
// The remainder of a digit string by 97, digit by digit.
int Modulo97(const QString& digits);
// The IBAN remainder: the first four characters moved to the end, then the
// three steps above. 0..96.
int IBANModulo97(const QString& text);
// Brings an upper-cased account text to the IBAN form: drops leading spaces
// and tabs and puts "PL" in front of a Polish number. True when the prefix
// was added or the text already has the IBAN form (two letters, two digits).
bool NormalizujIBAN(QString& text);
// 0 valid, -1 wrong check digits, -2 not an account number.
int CheckIBAN(const QString& text);
// False only for a text in account-number form with wrong check digits; an
// empty text or a text in no account form (free text, groups of four digits
// from the start) is accepted.
bool CheckNrRachunku(const QString& text);
// The check number (2..98) of an account number without its check digits in
// the country (empty means "PL"); -1 when the country is not two characters.
int CyfryKontrolneRachunku(const QString& country, const QString& number);
// The two check digits of a Polish account number, with a leading "0".
QString CyfryKontrolneRachunkuTekst(const QString& number);

// The suffix of the tax micro-account for a tax kind (by its first three
// characters, any case): "1000000" for CIT, "2000000" for VAT, GL, POG, VAI,
// VAP, "3000000" for PIT, PPL, PPD, PPE, PPW, "7000000" for IND; the short
// forms "-1", "-2", "-3", "-4". Empty for any other kind.
QString SufiksMikrorachunku(const QString& kind, bool full);
// The tax micro-account: for a kind without a suffix the base unchanged; in
// the full form check digits + base + suffix, in the short form base + short
// suffix.
QString MikrorachunekPodatkowy(const QString& base, const QString& kind, bool full);

// Postal code: empty, or "dd-ddd", "dd ddd" or "ddddd" (surrounding spaces
// ignored).
bool CheckKodPocztowyFormat(const QString& text);

// E-mail address syntax (surrounding blanks and control characters ignored).
bool CheckEmail(const QString& text);

inline QString IfThenWideStr(bool flag, const QString& whenTrue, const QString& whenFalse) {
  return flag ? whenTrue : whenFalse;
}

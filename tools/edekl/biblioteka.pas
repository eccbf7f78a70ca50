// Koltar2017: the hand-written library unit of the program's own binding
// definitions (the initial script of every definition). The generator adds
// the form's Start procedure from the template at the end, with the boxes
// of the form's header and identification in place of the %...% marks.

// The field's text, trimmed; empty when the form lacks the field.
function TekstPola(Pole: String): String;
begin
  Result := '';
  if UtworzPole(Pole) then Result := Trim(Tekst(Pole));
end;

// The field's stored value, trimmed (not its display text: a choice is
// written with its bits as the value and the text the user sees, which may
// be empty); empty when the form lacks the field.
function WartoscPola(Pole: String): String;
begin
  Result := '';
  if UtworzPole(Pole) then
  begin
    OrgValueGetTekst(True);
    Result := Trim(Tekst(Pole));
    OrgValueGetTekst(False);
  end;
end;

// A check box is ticked: "1", "01" (a one-option choice), "TRUE" or "X".
function Zaznaczone(Pole: String): Boolean;
var t: String;
begin
  t := UpperCase(WartoscPola(Pole));
  Result := (t = '1') or (t = '01') or (t = 'TRUE') or (t = 'X');
end;

// Option Opcja of a choice: its own check box "<box>_<option>", or the
// option's digit of the choice's text ("0" and one digit per option).
function Wybrane(Pole: String; Opcja: Integer): Boolean;
begin
  Result := Zaznaczone(Pole + '_' + IntToStr(Opcja));
  if not Result then Result := Copy(WartoscPola(Pole), Opcja + 1, 1) = '1';
end;

// The first chosen of the options 1 to Ile, 0 when none is.
function Wybor(Pole: String; Ile: Integer): Integer;
var i: Integer;
begin
  Result := 0;
  for i := 1 to Ile do
    if Result = 0 then
      if Wybrane(Pole, i) then Result := i;
end;

// The chosen option of a choice kept as "0" and one digit per option.
function Przelacznik(Pole: String): Integer;
var t: String;
begin
  Result := 0;
  t := WartoscPola(Pole);
  if Pos('1', t) > 1 then Result := Pos('1', t) - 1;
end;

// The tax identifier: digits only.
function Identyfikator(Pole: String): String;
begin
  Result := UsunZnaki(TekstPola(Pole), '- ');
end;

// The year of a box: its four digits, or the year of its date.
function RokPola(Pole: String): Integer;
var t: String;
begin
  Result := 0;
  t := TekstPola(Pole);
  if Length(t) = 4 then Result := StrToInt(t)
  else if t <> '' then Result := Rok(Pole);
end;

// The purpose of the return from its choice (or its own check boxes): 2
// for a correction, else 1.
function Cel(Pole: String): Integer;
begin
  Result := 1;
  if Wybrane(Pole, 2) then Result := 2;
end;

// The tax identifier of a box of another form (by its alias): digits only;
// empty when there is no such form or box.
function IdentyfikatorEx(Alias: String; Pole: String): String;
begin
  Result := '';
  if Alias <> '' then
    if UtworzPoleEx(Alias, Pole) then Result := UsunZnaki(Trim(TekstEx(Alias, Pole)), '- ');
end;

// Entry Nr (from 0) of a list of boxes separated by commas; empty past its end.
function PoleBloku(Nr: Integer; Lista: String): String;
var i: Integer; t: String;
begin
  t := Lista + ',';
  for i := 1 to Nr do
    if Pos(',', t) > 0 then t := Copy(t, Pos(',', t) + 1, Length(t));
  Result := '';
  if Pos(',', t) > 0 then Result := Copy(t, 1, Pos(',', t) - 1);
end;

// Block Nr (from 0) of a repeated section has a box filled; Listy holds the
// boxes of each field of the section block after block, fields separated
// by ";".
function BlokWypelniony(Nr: Integer; Listy: String): Boolean;
var t: String; p: String;
begin
  Result := False;
  t := Listy + ';';
  while Pos(';', t) > 0 do
  begin
    p := PoleBloku(Nr, Copy(t, 1, Pos(';', t) - 1));
    if p <> '' then
      if TekstPola(p) <> '' then Result := True;
    t := Copy(t, Pos(';', t) + 1, Length(t));
  end;
end;

// ---- template of Start ----
procedure Start;
var id: String;
begin
  AddResAlias('KodyUrzedowSkarbowych', 'KodyUrzedowSkarbowych_v4-0E');
  OrgValue(True);
  id := Identyfikator('%ID%');
  if Length(id) = 10 then Eksport('NIP') := id;
  if Length(id) = 11 then Eksport('PESEL') := id;
  Eksport('IMIE1') := TekstPola('%IMIE%');
  Eksport('IMIE') := TekstPola('%IMIE%');
  Eksport('NAZWISKO') := TekstPola('%NAZWISKO%');
%DATAUR%%BEZPODPISU%end;

# Form, tree children 1-10 and 39-73, annex lists and counts.
list(APPEND PIT36_SOURCES
  TPITSkala.cpp TPITSkala.h
  TPITSkalaPodatnik.h)

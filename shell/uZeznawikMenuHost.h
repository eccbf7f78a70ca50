#pragma once

// The questionnaire's person menus open the program's section menu window
// (TMenuForm) through this host.

// Installs the host for the program's run.
void InstallZeznawikMenuHost();

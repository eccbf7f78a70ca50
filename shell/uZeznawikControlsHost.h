#pragma once

// The main window as the questionnaire's bound controls see it: the window
// their messages callouts belong to, the questionnaire's scroll box they
// stay inside, the main frame's messages area, and the core's legal-basis
// and help modules behind the help labels and buttons of the topic frames.

class TMainForm;

// Installs the window's host; it goes with the window.
void InstallZeznawikControlsHost(TMainForm& window);

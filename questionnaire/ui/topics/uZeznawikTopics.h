#pragma once

// Gives the questionnaire controller the collection classes of every topic
// unit there is; a topic without a unit keeps the controller's placeholder.
void RegisterZeznawikTopics();

// A small library for the module-binding tests: the program carries one
// build of it as a resource; another build stands for a file planted in the
// working folder.

extern "C" __attribute__((visibility("default"))) int KoltarFakeBindingAnswer() { return FAKE_BINDING_ANSWER; }

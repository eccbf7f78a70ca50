#include "engine/TMainInterfacedObject.h"

#include "platform/ClassName.h"

QString TMainInterfacedObject::ClassName() const { return ClassNameOf(typeid(*this)); }

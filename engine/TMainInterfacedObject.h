#pragma once

#include <QLatin1StringView>
#include <QString>

// Base of every engine object (nodes, messages, message lists, ID lists).
// Engine objects are owned and freed by their owners only: a node by its
// parent (or by whoever holds the root), a message by its message list.
// References handed out as interfaces never free them; an interface is an
// abstract class reached with dynamic_cast.
class TMainInterfacedObject {
 public:
  TMainInterfacedObject() = default;
  TMainInterfacedObject(const TMainInterfacedObject&) = delete;
  TMainInterfacedObject& operator=(const TMainInterfacedObject&) = delete;
  virtual ~TMainInterfacedObject() = default;

  // The object's class name ("TFormNode", "TPITO" ...), without namespaces.
  // Class names are data: log entries, box tokens and element names use them.
  QString ClassName() const;
  // ClassName() == pName, without a copy of the name.
  bool ClassNameIs(QLatin1StringView pName) const;

 private:
  const QString& RecentClassName() const;
};

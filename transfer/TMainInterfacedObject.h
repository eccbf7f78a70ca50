#pragma once

// The counted base of every data-transfer object, apart from the engine's
// class of the same name (engine/TMainInterfacedObject.h): the engine's
// objects are owned by their tree, these free themselves when the last
// counted reference goes.
//
// Interfaces are abstract classes that derive virtually from IInterface;
// TIntf<I> is the counted reference to one of them. QueryInterface finds an
// interface by its identifier through one table (DataTransferInterfaces.h)
// and converts with dynamic_cast.

#include <QString>
#include <QUuid>

#include <atomic>
#include <cstdint>
#include <utility>

namespace DataTransfer {

inline constexpr std::int32_t S_OK = 0;
inline constexpr std::int32_t E_NOINTERFACE = static_cast<std::int32_t>(0x80004002u);

class IInterface {
 public:
  // Both answer the new count (0 once destruction has started).
  virtual int _AddRef() = 0;
  virtual int _Release() = 0;
  // The object as the interface with that identifier, or nullptr; no
  // reference is taken.
  virtual IInterface* FindInterface(const QUuid& iid) = 0;

 protected:
  virtual ~IInterface() = default;
};

// A counted reference: copying takes a reference, dropping releases one.
template <class I>
class TIntf {
 public:
  TIntf() = default;
  TIntf(std::nullptr_t) {}
  TIntf(I* p) : p_(p) {
    if (p_) p_->_AddRef();
  }
  TIntf(const TIntf& o) : TIntf(o.p_) {}
  TIntf(TIntf&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class J>
  TIntf(const TIntf<J>& o) : TIntf(static_cast<I*>(o.get())) {}
  ~TIntf() { reset(); }
  TIntf& operator=(TIntf o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  void reset() {
    if (I* p = std::exchange(p_, nullptr)) p->_Release();
  }
  I* get() const { return p_; }
  I* operator->() const { return p_; }
  I& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  friend bool operator==(const TIntf& a, const TIntf& b) { return a.p_ == b.p_; }
  friend bool operator==(const TIntf& a, std::nullptr_t) { return a.p_ == nullptr; }

 private:
  I* p_ = nullptr;
};

// The object as interface I (dynamic_cast), counted; nil when it is none.
template <class I, class T>
TIntf<I> Supports(T* obj) {
  return TIntf<I>(dynamic_cast<I*>(obj));
}
template <class I, class T>
TIntf<I> Supports(const TIntf<T>& obj) {
  return TIntf<I>(dynamic_cast<I*>(obj.get()));
}

class TMainInterfacedObject : public virtual IInterface {
 public:
  // AutoFree on, count 0.
  TMainInterfacedObject() = default;
  TMainInterfacedObject(const TMainInterfacedObject&) = delete;
  TMainInterfacedObject& operator=(const TMainInterfacedObject&) = delete;

  int _AddRef() override;
  // After destruction started: 0 and nothing else. Otherwise the count
  // drops; at 0 an AutoFree object destroys itself.
  int _Release() override;
  IInterface* FindInterface(const QUuid& iid) override;
  // S_OK and the counted interface when the class implements it, else
  // E_NOINTERFACE and nil.
  std::int32_t QueryInterface(const QUuid& iid, TIntf<IInterface>& obj);

  int _RefCount() const { return FRefCount.load(); }
  bool IsDestroyed() const { return FIsDestroyed.load(); }
  bool AutoFree() const { return FAutoFree; }
  void SetAutoFree(bool Value) { FAutoFree = Value; }

  // Destroys the object now (once): marks destruction started, sets the
  // count to 0, runs BeforeDestruction, then frees it. References released
  // afterwards from inside the destruction find the mark and do nothing.
  void Free();

  // The class name without namespaces ("TDataTransferForm").
  QString ClassName() const;

 protected:
  virtual ~TMainInterfacedObject() = default;
  // Runs while the object is still whole, after the destruction mark is set.
  virtual void BeforeDestruction() {}

 private:
  bool FAutoFree = true;
  std::atomic<bool> FIsDestroyed{false};
  std::atomic<int> FRefCount{0};
};

// Frees an owned counted object (an owner's unique_ptr deleter).
struct TFreeObject {
  void operator()(TMainInterfacedObject* obj) const {
    if (obj) obj->Free();
  }
};

// {DE523CF6-BAD8-4894-875C-6669A91042DD}: told when a watched object dies.
class IVosk2LibInterfaceEvents : public virtual IInterface {
 public:
  virtual void ObjectDestroyed(IInterface* Sender) = 0;
};

// {B61377B6-1AA3-4AAE-8FB6-F57E2718D28C}: an object that can be watched.
class IVosk2LibInterface : public virtual IInterface {
 public:
  virtual void SetEvents(const TIntf<IVosk2LibInterfaceEvents>& Value) = 0;
  virtual TIntf<IVosk2LibInterfaceEvents> GetEvents() = 0;
};

class TMainInterfacedObjectWithEvents : public TMainInterfacedObject, public virtual IVosk2LibInterface {
 public:
  void SetEvents(const TIntf<IVosk2LibInterfaceEvents>& Value) override { FEvents = Value; }
  TIntf<IVosk2LibInterfaceEvents> GetEvents() override { return FEvents; }

 protected:
  // Tells the events interface (when one is set) that the object dies.
  void BeforeDestruction() override;

 private:
  TIntf<IVosk2LibInterfaceEvents> FEvents;
};

// The layer's message weight; the engine's fifteen weights map onto it.
enum TErrorWeight : std::uint8_t {
  err_Info = 0,
  err_Low = 1,
  err_Mid = 2,
  err_High = 3,
};

}  // namespace DataTransfer

// The base of every dialog and the creation pattern every dialog shares.
//
// A dialog class derives from `Dialog_Instance<Itself>` (a `Dialog_Parent`),
// names its background colour in `kBackgroundColor` and builds its content in
// `SettingDialog(...)`. Its `createLayer(parent, ...)` calls `makeLayer`; the
// caller adds the dialog to `parent`, and the dialog closes by removing itself,
// after which `Get()` is null again.
#pragma once

#include <utility>

#include "base/Game_Trace.h"
#include "base/Layer_Orvo.h"
#include "engine/ref.h"

class Dialog_Parent : public Layer_Orvo {
 public:
  /// The layer the dialog is shown on (not owned).
  Layer_Orvo* Get_ParentLayer() const { return m_pParentLayer; }

 protected:
  Layer_Orvo* m_pParentLayer = nullptr;

  template <class Dialog>
  friend class Dialog_Instance;
};

template <class Dialog>
class Dialog_Instance : public Dialog_Parent {
 public:
  /// The newest dialog of this class still alive, or null.
  static Dialog* Get() { return instance; }

  static inline Dialog* instance = nullptr;

 protected:
  /// Builds the dialog over `parent` with its background colour and
  /// `SettingDialog(args...)`; autoreleased; null when building fails.
  template <class... Args>
  static Dialog* makeLayer(Layer_Orvo* parent, Args&&... args) {
    engine::Ref<Dialog> dialog = engine::make<Dialog>();
    if (!dialog->initWithColor(Dialog::kBackgroundColor)) return nullptr;  // the handle deletes it
    instance = dialog.get();
    dialog->m_pSelf = dialog.get();
    dialog->m_pParentLayer = parent;
    dialog->SettingDialog(std::forward<Args>(args)...);
    Game_Trace::Trace_DialogOf<Dialog>();
    return dialog.handToPool();
  }

  // Only the dialog that is still the newest clears `instance`: a closing
  // scene cover is destroyed after the next scene's opening cover exists.
  ~Dialog_Instance() override {
    if (instance == m_pSelf) instance = nullptr;
  }

 private:
  Dialog* m_pSelf = nullptr;  // compared, never used, once the dialog is being destroyed
};

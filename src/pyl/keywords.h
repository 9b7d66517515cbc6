// The keywords an initialiser's **kwargs gathers, as its body reads and
// writes them and hands them on (initialiser.h). They come in two forms,
// the same to the body:
// - a dict: the one the interpreter made for **kwargs when it bound the
//   call itself (in a frame of the initialiser's def), or a mapping's dict
//   the body hands on as `**mapping`; read and written as the body's Python
//   reads and writes it;
// - the keywords of a class call that the layer bound (initialiser.cpp):
//   the caller's pairs, each held, in the order of the table that the
//   interpreter's **kwargs would have had (InsertedTable), and no dict
//   unless something needs one. Nothing but the body can reach them, so the
//   body's own reads and writes are all that change them; a read of a key
//   that is absent reads what a dict would (None, or not in it), and what
//   only a dict can answer (a KeyError, a key added) is asked of the dict,
//   made then.
#pragma once
#include "python.h"

#include "dict_table.h"
#include "error.h"
#include "object.h"

namespace pyl {

class Keywords {
 public:
  // No keywords at all.
  Keywords() = default;
  // The dict `dict` (borrowed: its owner keeps it while the body runs).
  explicit Keywords(PyObject* dict) : dict_(dict) {}
  Keywords(const Keywords&) = delete;
  Keywords& operator=(const Keywords&) = delete;
  ~Keywords();

  // Takes the keywords of `given` (NULL or a dict, which is not changed),
  // laid out as a new dict's insertions of them in the order `given`
  // iterates would lay them out, each key and value held. Only when every
  // key is an exact str that names none of the `count` parameters (exact
  // str, at most kMostParameters) and there are at most
  // InsertedTable::kMostKeys of them; false, taking nothing, otherwise.
  // Runs no code and allocates nothing.
  bool take(PyObject* given, PyObject* const* parameters, size_t count);

  // `if kwargs:`
  bool empty() const;
  // kwargs.get(name): *found the value, or null when absent. `name` an
  // exact str.
  [[nodiscard]] bool get(PyObject* name, Object* found);
  // kwargs[name], a KeyError when absent.
  Object item(PyObject* name);
  // name in kwargs
  Truth contains(PyObject* name);
  // kwargs[name] = value
  [[nodiscard]] bool set(PyObject* name, PyObject* value);

  // The dict: the one given, or made now as the interpreter's would be.
  // Borrowed; NULL, with the error set, when it cannot be made.
  PyObject* dict();
  // The laid-out pairs, key and value in the dict's order (null when the
  // keywords are a dict: read them from dict()).
  PyObject* const* laid_out(Py_ssize_t* count) const;
  // Gives back what is held, as the frame that had them lets its locals
  // go; nothing may be asked of them after.
  void release();

  // `kwargs = value` in the body's source: what the local holds from then
  // on (shown()); the keywords stay readable as they were. Borrowed:
  // `value` is one of the call's parameters, which the call holds while
  // the keywords live.
  void rebind(PyObject* value) { rebound_ = value; }
  // What the local kwargs holds: the object it was rebound to, or dict().
  PyObject* shown() { return rebound_ ? rebound_ : dict(); }

 private:
  static constexpr Py_ssize_t kMostKeys = InsertedTable::kMostKeys;
  static constexpr size_t kMostParameters = 4;
  // The pair of an exact str name, or -1.
  Py_ssize_t find(PyObject* name) const;
  // The same, for the name last found: a body writes the key it has just
  // read (kwargs[k] = f(kwargs[k])).
  Py_ssize_t find_again(PyObject* name) const;

  PyObject* dict_ = nullptr;  // the dict form (borrowed, or made_)
  Object made_;
  PyObject* rebound_ = nullptr;  // borrowed (rebind())
  // The laid-out form: slot i of table_ holds pair table_.at(i).
  Py_ssize_t count_ = 0;
  mutable Py_ssize_t last_found_ = -1;
  PyObject* pairs_[2 * kMostKeys];
  long hashes_[kMostKeys];
  InsertedTable table_;
};

// A dict's items as key, value pairs in its order, each held while this
// lives: what a def's call binds from (function_call takes them so). On
// the stack up to InsertedTable::kMostKeys pairs, in a tuple beyond.
class HeldPairs {
 public:
  // `dict` NULL: a dict that could not be made, its error set.
  explicit HeldPairs(PyObject* dict);
  HeldPairs(const HeldPairs&) = delete;
  HeldPairs& operator=(const HeldPairs&) = delete;
  ~HeldPairs();
  // NULL, with the error set, when they could not be held.
  PyObject* const* items() const { return items_; }
  Py_ssize_t count() const { return count_; }

 private:
  PyObject* stack_[2 * InsertedTable::kMostKeys];
  Object tuple_;
  PyObject** items_ = nullptr;
  Py_ssize_t count_ = 0;
  bool on_stack_ = false;
};

}  // namespace pyl

#pragma once

class nq_Model;

// Something that refers to models without owning them (a display list, for instance) and
// must forget a model when it is destroyed. A model calls modelDestroyed on every observer
// attached to it, once, at the start of its destructor; the observer then drops every
// reference it holds to that model and must not detach from it.
class nq_ModelObserver {
 public:
  virtual void modelDestroyed(nq_Model* model) = 0;

 protected:
  nq_ModelObserver() = default;
  ~nq_ModelObserver() = default;
};

#pragma once

#include <nq/solid/Edge.h>
#include <nq/solid/ElementStore.h>
#include <nq/solid/Half.h>
#include <nq/solid/Loop.h>
#include <nq/solid/Vertex.h>

// Owns every topology element of one shape: vertices, halves, edges and loops, each kind in
// slots indexed by ID - 1. Lookup by ID is a slot access; freed elements keep their slot until
// their ID is reused. Only the operations of nq_Operation change the links.
class nq_DataBase {
 public:
  nq_DataBase() = default;
  nq_DataBase(const nq_DataBase&) = delete;
  nq_DataBase& operator=(const nq_DataBase&) = delete;

  // A new element under the next free ID (the last freed first), or under the given freed ID
  // (null when that ID is live or was never issued).
  nq_Vertex* GetNewVertex() { return vertices_.create(); }
  nq_Vertex* GetNewVertex(int id) { return vertices_.create(id); }
  nq_Half* GetNewHalf() { return halves_.create(); }
  nq_Half* GetNewHalf(int id) { return halves_.create(id); }
  nq_Edge* GetNewEdge() { return edges_.create(); }
  nq_Edge* GetNewEdge(int id) { return edges_.create(id); }
  nq_Loop* GetNewLoop() { return loops_.create(); }
  nq_Loop* GetNewLoop(int id) { return loops_.create(id); }

  // Frees the ID; the element gets ID -1 and loses its attributes but stays in its slot.
  bool EraseVertex(int id) { return vertices_.erase(id); }
  bool EraseHalf(int id) { return halves_.erase(id); }
  bool EraseEdge(int id) { return edges_.erase(id); }
  bool EraseLoop(int id) { return loops_.erase(id); }

  // The live element with this ID, else null.
  nq_Vertex* GetVData(int id) const { return vertices_.get(id); }
  nq_Half* GetHData(int id) const { return halves_.get(id); }
  nq_Edge* GetEData(int id) const { return edges_.get(id); }
  nq_Loop* GetLData(int id) const { return loops_.get(id); }

  // The element is live in this store (its ID is live and its slot holds that very object).
  bool ExistVertex(const nq_Vertex* v) const { return vertices_.exists(v); }
  bool ExistHalf(const nq_Half* h) const { return halves_.exists(h); }
  bool ExistEdge(const nq_Edge* e) const { return edges_.exists(e); }
  bool ExistLoop(const nq_Loop* l) const { return loops_.exists(l); }
  bool ExistVertex(int id) const { return vertices_.get(id) != nullptr; }
  bool ExistHalf(int id) const { return halves_.get(id) != nullptr; }
  bool ExistEdge(int id) const { return edges_.get(id) != nullptr; }
  bool ExistLoop(int id) const { return loops_.get(id) != nullptr; }

  int GetVNum() const { return vertices_.count(); }
  int GetHNum() const { return halves_.count(); }
  int GetENum() const { return edges_.count(); }
  int GetLNum() const { return loops_.count(); }

  // The live element with the largest ID, null when none.
  nq_Vertex* GetLastV() const { return vertices_.last(); }
  nq_Half* GetLastH() const { return halves_.last(); }
  nq_Edge* GetLastE() const { return edges_.last(); }
  nq_Loop* GetLastL() const { return loops_.last(); }

  // The live element with the next larger ID (the first for null), null at the end.
  nq_Vertex* GetNextV(const nq_Vertex* v) const { return vertices_.next(v); }
  nq_Half* GetNextH(const nq_Half* h) const { return halves_.next(h); }
  nq_Edge* GetNextE(const nq_Edge* e) const { return edges_.next(e); }
  nq_Loop* GetNextL(const nq_Loop* l) const { return loops_.next(l); }

  // Destroys every element; the next IDs are 1 again.
  void AllClear();
  // Exactly IDs 1..n live in each kind, with default elements where the arrays grow (for
  // readers that then fill every element).
  void Resize(int vNum, int hNum, int eNum, int lNum);
  // Becomes an element-by-element copy of other, IDs and free identifiers included.
  void copy(const nq_DataBase& other);
  // Same live elements with the same IDs and links.
  bool compare(const nq_DataBase& other) const;

  // Check one live element (by ID) or all (ID -1); each failure is reported.
  bool VCheck(int id = -1) const;
  bool HCheck(int id = -1) const;
  bool ECheck(int id = -1) const;
  bool LCheck(int id = -1) const;
  // All four kinds.
  bool Check() const;

  // Print one live element (by ID) or all in ID order (ID -1).
  void VPrint(int id = -1) const;
  void HPrint(int id = -1) const;
  void EPrint(int id = -1) const;
  void LPrint(int id = -1) const;

  const nq_ElementStore<nq_Vertex>& vertexStore() const { return vertices_; }
  const nq_ElementStore<nq_Half>& halfStore() const { return halves_; }
  const nq_ElementStore<nq_Edge>& edgeStore() const { return edges_; }
  const nq_ElementStore<nq_Loop>& loopStore() const { return loops_; }

 private:
  nq_ElementStore<nq_Vertex> vertices_;
  nq_ElementStore<nq_Half> halves_;
  nq_ElementStore<nq_Edge> edges_;
  nq_ElementStore<nq_Loop> loops_;
};

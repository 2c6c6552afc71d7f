#pragma once

#include <nq/solid/DataBase.h>
#include <nq/solid/Reference.h>

// Lowest stateful layer of a solid shape: the shape's element store (not owned; null until
// set) with its interface forwarded. Without a store, counts are -1, lookups null and changes
// refused.
class nq_DataAccess : public nq_ReferenceL3 {
 public:
  nq_DataBase* getDataBase() const { return db_; }
  void setDataBase(nq_DataBase* db) { db_ = db; }
  int walkLimit() const override { return db_ ? db_->GetHNum() : nq_ReferenceL1::walkLimit(); }

  // Elements are created under the next free ID for -1, else under the given freed ID.
  nq_Vertex* GetNewVertex(int id = -1) const {
    return !db_ ? nullptr : id == -1 ? db_->GetNewVertex() : db_->GetNewVertex(id);
  }
  nq_Half* GetNewHalf(int id = -1) const {
    return !db_ ? nullptr : id == -1 ? db_->GetNewHalf() : db_->GetNewHalf(id);
  }
  nq_Edge* GetNewEdge(int id = -1) const {
    return !db_ ? nullptr : id == -1 ? db_->GetNewEdge() : db_->GetNewEdge(id);
  }
  nq_Loop* GetNewLoop(int id = -1) const {
    return !db_ ? nullptr : id == -1 ? db_->GetNewLoop() : db_->GetNewLoop(id);
  }

  bool EraseVertex(int id) const { return db_ && db_->EraseVertex(id); }
  bool EraseHalf(int id) const { return db_ && db_->EraseHalf(id); }
  bool EraseEdge(int id) const { return db_ && db_->EraseEdge(id); }
  bool EraseLoop(int id) const { return db_ && db_->EraseLoop(id); }

  nq_Vertex* GetVData(int id) const { return db_ ? db_->GetVData(id) : nullptr; }
  nq_Half* GetHData(int id) const { return db_ ? db_->GetHData(id) : nullptr; }
  nq_Edge* GetEData(int id) const { return db_ ? db_->GetEData(id) : nullptr; }
  nq_Loop* GetLData(int id) const { return db_ ? db_->GetLData(id) : nullptr; }

  bool ExistVertex(const nq_Vertex* v) const { return db_ && db_->ExistVertex(v); }
  bool ExistHalf(const nq_Half* h) const { return db_ && db_->ExistHalf(h); }
  bool ExistEdge(const nq_Edge* e) const { return db_ && db_->ExistEdge(e); }
  bool ExistLoop(const nq_Loop* l) const { return db_ && db_->ExistLoop(l); }

  int GetVNum() const { return db_ ? db_->GetVNum() : -1; }
  int GetHNum() const { return db_ ? db_->GetHNum() : -1; }
  int GetENum() const { return db_ ? db_->GetENum() : -1; }
  int GetLNum() const { return db_ ? db_->GetLNum() : -1; }

  nq_Vertex* GetLastV() const { return db_ ? db_->GetLastV() : nullptr; }
  nq_Half* GetLastH() const { return db_ ? db_->GetLastH() : nullptr; }
  nq_Edge* GetLastE() const { return db_ ? db_->GetLastE() : nullptr; }
  nq_Loop* GetLastL() const { return db_ ? db_->GetLastL() : nullptr; }

  nq_Vertex* GetNextV(const nq_Vertex* v) const { return db_ ? db_->GetNextV(v) : nullptr; }
  nq_Half* GetNextH(const nq_Half* h) const { return db_ ? db_->GetNextH(h) : nullptr; }
  nq_Edge* GetNextE(const nq_Edge* e) const { return db_ ? db_->GetNextE(e) : nullptr; }
  nq_Loop* GetNextL(const nq_Loop* l) const { return db_ ? db_->GetNextL(l) : nullptr; }

 private:
  nq_DataBase* db_ = nullptr;
};

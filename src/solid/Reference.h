#pragma once

#include <vector>

#include <nq/solid/Edge.h>
#include <nq/solid/Half.h>
#include <nq/solid/Loop.h>
#include <nq/solid/Vertex.h>

// Status of an edge by the loops on its two sides.
enum nq_EdgeStatus { NQ_UNDEF_EDGE = 1, NQ_HALFDEF_EDGE = 2, NQ_BOTHDEF_EDGE = 3 };

// Neighbourhood queries of a solid shape, first level: the fields of one element and its
// immediate neighbours. Every query answers null (or 0) for a null argument.
class nq_ReferenceL1 {
 public:
  virtual ~nq_ReferenceL1() = default;

  nq_Half* getOneHOnV(const nq_Vertex* v) const { return v ? v->getOneHalf() : nullptr; }
  nq_Vertex* getVOnH(const nq_Half* h) const { return h ? h->getVertex() : nullptr; }
  nq_Half* getNextHOnH(const nq_Half* h) const { return h ? h->getNext() : nullptr; }
  nq_Half* getPrevHOnH(const nq_Half* h) const { return h ? h->getPrev() : nullptr; }
  nq_Edge* getParentEOnH(const nq_Half* h) const { return h ? h->getEdge() : nullptr; }
  nq_Loop* getParentLOnH(const nq_Half* h) const { return h ? h->getLoop() : nullptr; }
  nq_Half* getMateHOnH(const nq_Half* h) const { return h ? h->getMate() : nullptr; }

  nq_Half* getLeftHOnE(const nq_Edge* e) const { return e ? e->getLeft() : nullptr; }
  nq_Half* getRightHOnE(const nq_Edge* e) const { return e ? e->getRight() : nullptr; }
  nq_Vertex* getLeftVOnE(const nq_Edge* e) const { return getVOnH(getLeftHOnE(e)); }
  nq_Vertex* getRightVOnE(const nq_Edge* e) const { return getVOnH(getRightHOnE(e)); }
  nq_Loop* getLeftLOnE(const nq_Edge* e) const { return getParentLOnH(getLeftHOnE(e)); }
  nq_Loop* getRightLOnE(const nq_Edge* e) const { return getParentLOnH(getRightHOnE(e)); }
  // NQ_UNDEF_EDGE, NQ_HALFDEF_EDGE or NQ_BOTHDEF_EDGE; 0 for null.
  int getEdgeStatus(const nq_Edge* e) const;

  nq_Half* getOneHOnL(const nq_Loop* l) const { return l ? l->getOneHalf() : nullptr; }
  nq_Vertex* getOneVOnL(const nq_Loop* l) const { return getVOnH(getOneHOnL(l)); }
  nq_Edge* getOneEOnL(const nq_Loop* l) const { return getParentEOnH(getOneHOnL(l)); }

  // The most steps a walk around a vertex or along a loop may take: the number of halves of
  // the store behind the shape, so that a broken fan or cycle cannot hold a walk for ever.
  virtual int walkLimit() const { return 1 << 30; }
};

// Second level: counts and single neighbours found by walking around a vertex or a loop.
class nq_ReferenceL2 : public nq_ReferenceL1 {
 public:
  // Origin of the mate of v's one half.
  nq_Vertex* getOneNeighborVOnV(const nq_Vertex* v) const;
  // Edges at v (walking h := mate(h).next from its one half).
  int getENumOnV(const nq_Vertex* v) const;
  // Halves (= vertices) of l's cycle.
  int getVNumOnL(const nq_Loop* l) const;
  // The loop across h when h lies on l and that loop exists and differs from l.
  nq_Loop* getNeighborLOnLH(const nq_Loop* l, const nq_Half* h) const;
};

// Third level: the whole neighbourhood of a vertex or a loop as lists.
class nq_ReferenceL3 : public nq_ReferenceL2 {
 public:
  // Around v in the order of the walk h := mate(h).next from its one half: the halves leaving
  // v, their edges and their loops (halves without a loop skipped).
  std::vector<nq_Half*> getAllHOnV(const nq_Vertex* v) const;
  std::vector<nq_Edge*> getAllEOnV(const nq_Vertex* v) const;
  std::vector<nq_Loop*> getAllLOnV(const nq_Vertex* v) const;
  // Along l's cycle from its one half.
  std::vector<nq_Vertex*> getAllVOnL(const nq_Loop* l) const;
  std::vector<nq_Half*> getAllHOnL(const nq_Loop* l) const;
  std::vector<nq_Edge*> getAllEOnL(const nq_Loop* l) const;
};

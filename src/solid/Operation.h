#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include <nq/solid/DrawCache.h>
#include <nq/solid/History.h>

// The layer of a solid shape that changes topology: Euler-style operations, each the exact
// inverse of another. With the history mode on, every successful operation records one command
// so that undo and redo can replay it; operations that create elements accept the IDs to use
// (-1 = the next free one), which is how undo and redo give recreated elements their old IDs.
// Every operation checks its arguments before it changes anything, reports a refusal (class
// "nq_Operation") and returns null or false; without a store it does nothing.
class nq_Operation : public nq_DrawCache {
 public:
  // Command codes of the history.
  enum Code {
    MAKE_VERTEX = 1, DELETE_VERTEX, MOVE_VERTEX, MAKE_EDGE1, MAKE_EDGE2, MAKE_EDGE3,
    DELETE_EDGE1, DELETE_EDGE2, DELETE_EDGE3, MAKE_LOOP, DELETE_LOOP, SEPARATE_LOOP,
    UNITE_LOOP, SEPARATE_EDGE, UNITE_EDGE, NEGATE_BODY
  };

  // A vertex at the position (under id when given; null when that ID is in use).
  nq_Vertex* makeVertex(const nq_Vector& position, int id = -1);
  // Removes an isolated vertex.
  bool DeleteVertex(nq_Vertex* v);
  // Moves v and marks the loops around it and their vertices dirty.
  bool moveVertex(nq_Vertex* v, const nq_Vector& position);

  // A wire edge between two isolated vertices; va and vb get its halves as one halves.
  nq_Edge* MakeEdge1(nq_Vertex* va, nq_Vertex* vb, int edgeID = -1, int firstID = -1,
                     int secondID = -1);
  // Joins the isolated vertex vb to va in the gap h1 -> h2 at va (no loop there).
  nq_Edge* MakeEdge2(nq_Vertex* va, nq_Vertex* vb, nq_Half* h1, nq_Half* h2, bool keepDirection,
                     bool setOneHalf, int edgeID = -1, int firstID = -1, int secondID = -1);
  // Joins va and vb across the gaps h1 -> h2 at va and h3 -> h4 at vb (no loops there).
  nq_Edge* MakeEdge3(nq_Vertex* va, nq_Vertex* vb, nq_Half* h1, nq_Half* h2, nq_Half* h3,
                     nq_Half* h4, bool setOneHalf1, bool setOneHalf2, int edgeID = -1,
                     int firstID = -1, int secondID = -1);
  // MakeEdge1, MakeEdge2 or MakeEdge3 by which halves are given, with fresh IDs.
  nq_Edge* makeEdge(nq_Vertex* va, nq_Vertex* vb, nq_Half* h1 = nullptr, nq_Half* h2 = nullptr,
                    nq_Half* h3 = nullptr, nq_Half* h4 = nullptr);
  // Inverses of the three constructors; deleteEdge picks the right one for an edge without loops.
  bool DeleteEdge1(nq_Edge* e);
  bool DeleteEdge2(nq_Half* h);
  bool DeleteEdge3(nq_Edge* e);
  bool deleteEdge(nq_Edge* e);

  // Gives the whole cycle through start one loop: a new one (under id when not -1) when makeNew
  // or loop is null, else loop. Restores every half it changed when it fails.
  nq_Loop* SetLoop(nq_Half* start, bool makeNew, nq_Loop* loop, int id);
  // A new loop on the unbounded cycle through h.
  nq_Loop* makeLoop(nq_Half* h, int id = -1);
  // Takes the loop off its cycle.
  bool deleteLoop(nq_Loop* l);
  // Splits the loop of h1 and h2 by a new edge from the end of h1 to the origin of h2; the new
  // loop lies on the side of the edge's first half. Returns the new edge.
  nq_Edge* separateLoop(nq_Half* h1, nq_Half* h2, nq_Half* newLoopOneHalf = nullptr,
                        nq_Half* oldLoopOneHalf = nullptr, bool setOneHalf1 = false,
                        bool setOneHalf2 = false, int edgeID = -1, int firstID = -1,
                        int secondID = -1, int loopID = -1);
  // Removes e between two loops and merges them into the loop of e's right half.
  bool uniteLoop(nq_Edge* e, nq_Half* keptLoopOneHalf = nullptr);

  // Inserts a vertex into e (at the midpoint, or at *position when given); returns it.
  nq_Vertex* separateEdge(nq_Edge* e);
  nq_Vertex* separateEdge(nq_Edge* e, bool side, bool leftIsFirst, bool setOneHalfA,
                          bool setOneHalfB, const nq_Vector* position, int vertexID = -1,
                          int edgeID = -1, int firstID = -1, int secondID = -1);
  // Removes a vertex of two edges, merging the edges.
  bool uniteEdge(nq_Vertex* v);

  // Reverses every cycle of the body (the loops face the other way).
  bool negateBody();

  // Off clears the history.
  void setHistoryMode(bool on);
  // Drops every recorded command and keeps the mode: for a store rebuilt or replaced as a whole,
  // whose commands would take back changes to elements that are no longer there.
  void clearHistory();
  bool getHistoryMode() const { return historyMode_; }
  // On triangulates every loop at once; off switches triangulation off for every loop.
  void setTesselateMode(bool on);
  bool getTesselateMode() const { return tesselateMode_; }
  // Marks the current command: undo and redo stop at marked commands.
  void setHistoryMark();
  // Takes back commands down to the previous mark; false when there is nothing to undo or a
  // command could not be taken back.
  bool undo();
  // Replays commands up to the next mark; false when there is nothing to redo or a command
  // failed.
  bool redo();
  // "ComSize = %d", "boolSize = %d", "intSize = %d", "vecSize = %d".
  void PrintHistory() const;
  const nq_History& getHistory() const { return history_; }

 private:
  void record(int code, std::initializer_list<int> ints, std::initializer_list<bool> bools = {},
              std::initializer_list<nq_Vector> vecs = {});
  bool runInverse(const nq_Command& com);
  bool runAgain(const nq_Command& com);
  // Runs the operation `code` with the values of com.
  bool replay(int code, const nq_Command& com, bool undoing);

  // a.next = b and b.prev = a.
  static void link(nq_Half* a, nq_Half* b) {
    a->setNext(b);
    b->setPrev(a);
  }
  // Whether every given ID (-1 = fresh) can be used.
  bool idsAvailable(int vertexID, int edgeID, int firstID, int secondID, int loopID) const;
  // A new edge (left = first half, right = second) in the draw cache.
  nq_Edge* newEdgeWithHalves(int edgeID, int firstID, int secondID, nq_Half*& first,
                             nq_Half*& second);
  bool eraseEdgeWithHalves(nq_Edge* e);
  // Erases e with its halves and records the command; "DataBase Error." when erasing fails.
  bool eraseRecorded(nq_Edge* e, const char* function, int code, std::initializer_list<int> ints,
                     std::initializer_list<bool> bools);
  bool eraseVertex(nq_Vertex* v);
  bool eraseLoop(nq_Loop* l);
  // Whether h lies on the cycle walked by next from `from` up to and including `to`.
  bool onPath(const nq_Half* from, const nq_Half* to, const nq_Half* h) const;
  void restoreLoops(const std::vector<std::pair<nq_Half*, nq_Loop*>>& saved);
  void dirtyVertices(nq_Loop* l);
  // v, the loops around it and the vertices of those loops become dirty.
  void dirtyAround(nq_Vertex* v);

  nq_History history_;
  bool historyMode_ = false;
  bool replaying_ = false;  // inside undo or redo
  std::vector<std::pair<nq_Half*, nq_Loop*>> savedLoops_;  // SetLoop's undo list, reused
  bool tesselateMode_ = true;
};

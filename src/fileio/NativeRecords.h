#pragma once

#include <array>
#include <vector>

class nq_DataBase;

// The content of a native data file as read, before it goes into a store: one record per slot
// of each kind and the four free lists. Links are IDs, -1 for none.
struct nq_NativeRecords {
  enum Kind { VERTEX = 0, HALF = 1, EDGE = 2, LOOP = 3 };

  struct Vertex {
    int id, material, mode, half;
    double x, y, z, size;
  };
  struct Half {
    int id, vertex, next, prev, loop;
  };
  struct Edge {
    int id, material, mode, left, right;
    double width;
  };
  struct Loop {
    int id, material, mode, half;
  };

  std::array<int, 4> counts{};
  std::vector<Vertex> vertices;
  std::vector<Half> halves;
  std::vector<Edge> edges;
  std::vector<Loop> loops;
  std::array<std::vector<int>, 4> freeLists;

  // Checks record `slot` (0-based) of its kind against the counts: the ID is slot + 1 or -1,
  // material modes fit a byte, positions are finite, the links that must exist do, and those
  // that may be missing become -1 when they are. False when the record cannot be taken.
  bool checkVertex(Vertex& v, int slot) const;
  bool checkHalf(Half& h, int slot) const;
  bool checkEdge(Edge& e, int slot) const;
  bool checkLoop(Loop& l, int slot) const;
  // Every free ID lies among the slots and appears once.
  bool checkFreeLists() const;
  // The kind (VERTEX ... LOOP) of the first live record that links to a freed element (or a
  // live half without its origin), or -1.
  int deadLink() const;
  // Sizes the store to the counts and fills it; the records must have passed the checks.
  void build(nq_DataBase& store) const;
};

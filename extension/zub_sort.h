/* The stable bottom-up merge sort behind the VM's sortIndexes service,
 * shared as source so that an extension can compile in the very same
 * algorithm (the registry extension sorts sub-key names with it).
 *
 * Runs of width 1, 2, 4, ... are merged pairwise between the items and a
 * work array of the same size until one run covers everything; the result
 * is copied back if it ended in the work array. Ascending: the left item is
 * taken unless compare(left, right) > 0, so equal items keep their order.
 * Descending: the left item is taken only when compare(left, right) > 0, so
 * equal items come out in reverse order. A non-zero error word from the
 * comparison stops the sort at once and is returned (the items are then
 * left as the last completed pass had them). */
#ifndef ZUB_SORT_H
#define ZUB_SORT_H

#include <stdlib.h>
#include <string.h>

#include "extension/zub_extension.h"

static inline int32_t zubSortCompare(ZubSortRecord* r, uint32_t a, uint32_t b, int32_t* error) {
  *error = 0;
  if (r->compare) return r->compare(r, a, b, error);
  return (int32_t)a < (int32_t)b ? -1 : ((int32_t)a > (int32_t)b ? 1 : 0);
}

/* Sorts r->items (r->count of them); 0, or the first comparison error, or
 * -1 when the work array cannot be allocated. */
static inline int32_t zubSortIndexes(ZubSortRecord* r) {
  if (!r || r->count < 2 || !r->items) return 0;
  uint32_t n = r->count;
  uint32_t* work = (uint32_t*)malloc(sizeof(uint32_t) * (size_t)n);
  if (!work) return -1;
  uint32_t* src = r->items;
  uint32_t* dst = work;
  int32_t error = 0;
  for (uint32_t width = 1; width < n && error == 0; width = width > n / 2 ? n : width * 2) {
    r->source = src;
    r->destination = dst;
    for (uint32_t lo = 0; lo < n && error == 0; lo += 2 * width) {
      uint32_t mid = lo + width < n ? lo + width : n;
      uint32_t hi = mid + width < n ? mid + width : n;
      uint32_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) {
        int32_t c = zubSortCompare(r, src[i], src[j], &error);
        if (error) break;
        int takeLeft = r->descending ? c > 0 : c <= 0;
        dst[k++] = takeLeft ? src[i++] : src[j++];
      }
      if (error) break;
      while (i < mid) dst[k++] = src[i++];
      while (j < hi) dst[k++] = src[j++];
    }
    if (error) break;
    uint32_t* t = src;
    src = dst;
    dst = t;
  }
  if (src != r->items) memcpy(r->items, src, sizeof(uint32_t) * (size_t)n);
  free(work);
  return error;
}

#endif

/*
 * Accumulates rest time after a cut and reports it once per rest; movement or another cut zeroes
 * the time and rearms the report, while Reset also forgets the cut.
 */
#include "puzzle/controller/PuzzleRestWatch.h"

namespace ropefall {

void PuzzleRestWatch::Reset() {
  _hasCut = false;
  _fired = false;
  _rest = 0;
}

void PuzzleRestWatch::OnCut() {
  _hasCut = true;
  _fired = false;
  _rest = 0;
}

bool PuzzleRestWatch::Advance(float unscaledDt, bool allAtRest) {
  if (!_hasCut) return false;
  if (!allAtRest) {
    _rest = 0;
    _fired = false;
    return false;
  }
  _rest += unscaledDt;
  if (_fired || _rest < kRestSeconds) return false;
  _fired = true;
  return true;
}

}  // namespace ropefall

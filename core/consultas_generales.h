#pragma once
#include "core/vlx_query.h"

// General-purpose queries of the run over the operational (cons_mic...) and
// the customs reference (cons_dna) databases. Start-up creates them after the
// global objects; nullptr before that.
extern TVlxQuery *cons_mic, *cons_dna, *cons_mic2, *cons_mic3, *cons_mic4;

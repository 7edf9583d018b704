// The process-wide variables that carry a choice from one scene to the next. They live for the
// whole process and are never saved.
#pragma once

// 0-based volume index shown by chapter selection.
extern int bab;
// 0-based index of the lesson page that the lesson scene shows.
extern int sub_bab;
// Which character the costume room dresses: 1 the boy, 2 the girl.
extern int opsiCostum;

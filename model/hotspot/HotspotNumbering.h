#pragma once
// The project reader sets every hotspot kind's counter and the compasses' back to 0 before it
// reads a project, so that loaded hotspots are numbered 1, 2, ... per kind in document order.

// The four scene kinds', the four map kinds' and the compasses' ResetNumbering.
void ResetHotspotNumbering();

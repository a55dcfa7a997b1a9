#pragma once
// A one-shot copy of a document for dialog previews: the shot's trace set,
// its picks and its spread, renumbered as shot 0, trace set 0 and spread 0.

class TomoDocument;

// Replaces the preview's shots, trace sets and spreads with those of `shot`;
// false (preview left empty) when the shot names no trace set.
bool copyShotForPreview(const TomoDocument& doc, int shot, TomoDocument& preview);

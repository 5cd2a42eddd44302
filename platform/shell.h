// The desktop's handlers of documents: whether one is registered for PDF
// documents, and opening a document with its handler (xdg-open, started with
// the file name as its own argument, never through a shell).
#pragma once

bool HasPdfHandler();
// Starts the handler and does not wait for it; false when it could not start.
bool ShellOpenDocument(const char* path);

// Keeps a source folder that has no files yet a valid library.

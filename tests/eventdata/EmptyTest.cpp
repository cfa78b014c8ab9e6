// Placeholder so a test program links before its first test is written.

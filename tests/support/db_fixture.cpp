// Shared fixtures of the data-layer tests live beside the PostgreSQL cluster support.

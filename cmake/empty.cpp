// The one translation unit of a library whose sources are all headers.

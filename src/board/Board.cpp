// Shared board operations live here.

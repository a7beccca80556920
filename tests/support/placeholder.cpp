// Gives this translation unit one external symbol, whose name must stay unique program-wide.
int support_placeholder = 0;

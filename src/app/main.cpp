// Placeholder until the Qt backend and the shell land.
int main() { return 0; }

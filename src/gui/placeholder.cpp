// Replaced by the main window view.

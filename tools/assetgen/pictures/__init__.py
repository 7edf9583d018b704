"""The picture sets of the app, one module per area of the screens."""
